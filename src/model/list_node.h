// ListNode is one link of a LinkedList: the element, held by value, and the
// pointer to the following node (null in the last node). Nodes are created and
// destroyed only by their list.

#ifndef MODEL_LIST_NODE_H_
#define MODEL_LIST_NODE_H_

#include <utility>

template <typename T>
struct ListNode {
  explicit ListNode(T element) : value(std::move(element)) {}

  T value;
  ListNode* next = nullptr;
};

#endif  // MODEL_LIST_NODE_H_
