/*
 * Implements the queue's removals and searches, which scan from the front so that the oldest match
 * wins and the remaining messages keep their order.
 */
#include "shell/platform/message_queue.h"

namespace tarv::shell {

bool MessageQueue::Pop(Message& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

const Message* MessageQueue::Peek(const std::function<bool(const Message&)>& match) const {
  for (const Message& m : queue_) {
    // Points into the queue, so it must not be used after that message is removed.
    if (match(m)) return &m;
  }
  return nullptr;
}

bool MessageQueue::Take(const std::function<bool(const Message&)>& match, Message* out) {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (match(*it)) {
      if (out) *out = *it;
      // Erasing invalidates the iterator, so the copy comes before it and the loop ends here.
      queue_.erase(it);
      return true;
    }
  }
  return false;
}

size_t MessageQueue::Discard(const std::function<bool(const Message&)>& match) {
  size_t before = queue_.size();
  std::erase_if(queue_, match);
  return before - queue_.size();
}

}  // namespace tarv::shell
