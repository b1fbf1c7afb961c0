// ListNode is one link of a LinkedList. Nodes are created and destroyed only
// by their list; the last node's next is null.

#ifndef MEDIA_COLLECTION_MODEL_LIST_NODE_H_
#define MEDIA_COLLECTION_MODEL_LIST_NODE_H_

#include <utility>

namespace media_collection {

template <typename T>
struct ListNode {
  explicit ListNode(T element) : value(std::move(element)) {}

  T value;
  ListNode* next = nullptr;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_LIST_NODE_H_
