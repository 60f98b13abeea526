#ifndef TRELLIMOND_API_BASE_WITH_BACK_REFERENCE_H_
#define TRELLIMOND_API_BASE_WITH_BACK_REFERENCE_H_

// The reference from an object to the one that owns it. The library never
// sets it, so it stays null and the destructor has nothing to undo.
//
// Thread-safety: as the object it is part of (caller's thread only).

namespace API {

class WithBackReference {
 public:
  WithBackReference() = default;
  WithBackReference(const WithBackReference&) = delete;
  WithBackReference& operator=(const WithBackReference&) = delete;
  // May be overridden by destructors that throw (see AbstractObject).
  virtual ~WithBackReference() noexcept(false) {}

  // The owner link: null, as nothing sets it.
  const void* BackReferenceGet() const { return back_reference_; }

 private:
  const void* back_reference_ = nullptr;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_WITH_BACK_REFERENCE_H_
