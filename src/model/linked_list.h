// LinkedList is the program's own singly linked list: every collection in the
// program (the CD and DVD pointer lists, a CD's songs, a DVD's actors) is one.
//
// Elements are kept in the order they were appended and are reached only by
// zero-based position, counted from the head. There is no tail pointer and no
// stored count, so add() and count() walk the whole chain and get(i) and
// remove(i) walk i steps. The one walk from the head to the end, forEach(),
// serves what must see every element at once and cannot wait for a lookup
// per position: Tab's completion over the whole collection.
//
// The list owns its nodes and each node owns its element. For a list of
// pointers that means the pointer only: the pointed-to objects belong to
// whoever put them in.

#ifndef MEDIA_COLLECTION_MODEL_LINKED_LIST_H_
#define MEDIA_COLLECTION_MODEL_LINKED_LIST_H_

#include <stdexcept>
#include <utility>

#include "model/list_node.h"

namespace media_collection {

template <typename T>
class LinkedList {
 public:
  LinkedList() = default;
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;

  ~LinkedList() {
    ListNode<T>* node = head;
    while (node != nullptr) {
      ListNode<T>* following = node->next;
      delete node;
      node = following;
    }
    head = nullptr;
  }

  // Appends a copy of value after the last element. The node is linked only
  // once it is fully built, so a failed allocation leaves the list unchanged.
  void add(T value) {
    auto* node = new ListNode<T>(std::move(value));
    if (head == nullptr) {
      head = node;
      return;
    }
    ListNode<T>* last = head;
    while (last->next != nullptr) {
      last = last->next;
    }
    last->next = node;
  }

  // Requires: 0 <= index < count(); throws std::out_of_range otherwise.
  [[nodiscard]] T& get(int index) { return nodeAt(index)->value; }
  [[nodiscard]] const T& get(int index) const { return nodeAt(index)->value; }

  [[nodiscard]] int count() const {
    int n = 0;
    for (const ListNode<T>* node = head; node != nullptr; node = node->next) {
      ++n;
    }
    return n;
  }

  // Calls visit(element) for each element, in order, in one walk. Requires:
  // visit does not change the list.
  template <typename Visit>
  void forEach(Visit visit) const {
    for (const ListNode<T>* node = head; node != nullptr; node = node->next) {
      visit(node->value);
    }
  }

  // Unlinks the element at index and destroys it.
  // Requires: 0 <= index < count(); throws std::out_of_range otherwise.
  void remove(int index) {
    if (index < 0 || head == nullptr) {
      throw std::out_of_range("LinkedList::remove: no such position");
    }
    ListNode<T>* previous = nullptr;
    ListNode<T>* node = head;
    for (int step = 0; step < index; ++step) {
      previous = node;
      node = node->next;
      if (node == nullptr) {
        throw std::out_of_range("LinkedList::remove: no such position");
      }
    }
    if (previous == nullptr) {
      head = node->next;
    } else {
      previous->next = node->next;
    }
    delete node;
  }

 private:
  [[nodiscard]] ListNode<T>* nodeAt(int index) const {
    if (index < 0) {
      throw std::out_of_range("LinkedList::get: no such position");
    }
    ListNode<T>* node = head;
    for (int step = 0; node != nullptr && step < index; ++step) {
      node = node->next;
    }
    if (node == nullptr) {
      throw std::out_of_range("LinkedList::get: no such position");
    }
    return node;
  }

  ListNode<T>* head = nullptr;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_LINKED_LIST_H_
