#ifndef TRELLIMOND_PYTHON_OBJECT_LIST_H_
#define TRELLIMOND_PYTHON_OBJECT_LIST_H_

// The C++ side of the module's lists of tree objects (TrellimondPortList and
// the others of containers.i): a std::vector of borrowed pointers, as the API
// takes and returns them, that also records beside each element the instance
// id its object had when it entered the list. A list outlives its objects;
// the id tells an element whose object was destroyed, even when a newer
// object now lives at the same address, so that no function of the list
// reads a destroyed object or hands out a newer one for it.
//
// Included in the wrapper only, after SWIG's container and iterator runtime
// and binding_support.h. Every wrapped list object is an ObjectList (the
// module creates them all); SWIG sees the base class.
//
// Thread-safety: as the interpreter; called with its lock held.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace trellimond {

// Thrown by a list function that would hand out the element at `index`
// whose object no longer exists; the wrapper raises ReferenceError for it.
struct DestroyedElement {
  long index;
};

template <class T>
class ObjectList : public std::vector<T*> {
 public:
  using Base = std::vector<T*>;
  using typename Base::difference_type;
  using typename Base::size_type;

  ObjectList() = default;
  // A copy of what the API returned. REQUIRES: every object is null or
  // alive, as the API's results are when they arrive.
  explicit ObjectList(const Base& objects) : Base(objects), ids_(objects.size()) {
    for (size_type i = 0; i < objects.size(); ++i) ids_[i] = InstanceIdOf(objects[i]);
  }
  explicit ObjectList(Base&& objects) : Base(std::move(objects)), ids_(this->size()) {
    for (size_type i = 0; i < this->size(); ++i) ids_[i] = InstanceIdOf((*this)[i]);
  }
  ObjectList(size_type count, T* object, uint64_t id) : Base(count, object), ids_(count, id) {}
  ObjectList(const ObjectList&) = default;
  ObjectList& operator=(const ObjectList&) = default;

  // The list behind a pointer the wrapper holds.
  static ObjectList& Of(Base* list) { return static_cast<ObjectList&>(*list); }
  static const ObjectList& Of(const Base* list) { return static_cast<const ObjectList&>(*list); }

  // The index of the first element whose object no longer exists, or -1.
  long FirstDestroyed() const {
    for (size_type i = 0; i < this->size(); ++i) {
      if (!IsAliveWithId((*this)[i], ids_[i])) return static_cast<long>(i);
    }
    return -1;
  }

  // The element at `index`; throws DestroyedElement when its object no
  // longer exists. REQUIRES: index < size().
  T* LiveAt(size_type index) const {
    T* object = (*this)[index];
    if (!IsAliveWithId(object, ids_[index])) throw DestroyedElement{static_cast<long>(index)};
    return object;
  }

  // Python indexing (negative counts from the end); std::out_of_range
  // "index out of range" as SWIG's own lists.
  size_type Position(difference_type index) const { return swig::check_index(index, this->size()); }

  T* Get(difference_type index) const { return LiveAt(Position(index)); }
  void Set(difference_type index, T* object, uint64_t id) {
    const size_type position = Position(index);
    (*this)[position] = object;
    ids_[position] = id;
  }
  T* Front() const {
    if (this->empty()) throw std::out_of_range("index out of range");
    return LiveAt(0);
  }
  T* Back() const {
    if (this->empty()) throw std::out_of_range("index out of range");
    return LiveAt(this->size() - 1);
  }
  // The last element, removed; a destroyed one is left in place.
  T* Pop() {
    if (this->empty()) throw std::out_of_range("pop from empty container");
    T* object = LiveAt(this->size() - 1);
    PopBack();
    return object;
  }

  void PushBack(T* object, uint64_t id) {
    ids_.push_back(id);
    Base::push_back(object);
  }
  void PopBack() {
    if (this->empty()) throw std::out_of_range("pop from empty container");
    Base::pop_back();
    ids_.pop_back();
  }
  void Insert(size_type position, size_type count, T* object, uint64_t id) {
    ids_.insert(ids_.begin() + position, count, id);
    Base::insert(this->begin() + position, count, object);
  }
  void Erase(size_type first, size_type last) {
    Base::erase(this->begin() + first, this->begin() + last);
    ids_.erase(ids_.begin() + first, ids_.begin() + last);
  }
  void Assign(size_type count, T* object, uint64_t id) {
    ids_.assign(count, id);
    Base::assign(count, object);
  }
  void Resize(size_type count, T* object, uint64_t id) {
    ids_.resize(count, id);
    Base::resize(count, object);
  }
  void Clear() {
    Base::clear();
    ids_.clear();
  }
  void Swap(ObjectList& other) {
    Base::swap(other);
    ids_.swap(other.ids_);
  }

  // The position of `where` in this list; std::invalid_argument for an
  // iterator of another list or one left behind by a change of the list.
  size_type PositionOf(typename Base::const_iterator where) const {
    const difference_type position = where - this->cbegin();
    if (position < 0 || static_cast<size_type>(position) > this->size()) {
      throw std::invalid_argument("iterator does not point into the list");
    }
    return static_cast<size_type>(position);
  }

  // Slices as SWIG's lists take them (swig::getslice and the others), done
  // on the pointers and the ids alike.
  ObjectList* GetSlice(difference_type i, difference_type j, Py_ssize_t step) const {
    std::unique_ptr<Base> objects(swig::getslice(static_cast<const Base*>(this), i, j, step));
    std::unique_ptr<std::vector<uint64_t>> ids(swig::getslice(&ids_, i, j, step));
    auto slice = std::make_unique<ObjectList>();
    static_cast<Base&>(*slice).swap(*objects);
    slice->ids_.swap(*ids);
    return slice.release();
  }
  void SetSlice(difference_type i, difference_type j, Py_ssize_t step, const ObjectList& values) {
    if (&values == this) {
      const ObjectList copy(values);
      SetSlice(i, j, step, copy);
      return;
    }
    // Both calls check the same sizes; the first throws before changing
    // anything when they do not fit, so the second cannot.
    swig::setslice(static_cast<Base*>(this), i, j, step, static_cast<const Base&>(values));
    swig::setslice(&ids_, i, j, step, values.ids_);
  }
  void DelSlice(difference_type i, difference_type j, Py_ssize_t step) {
    swig::delslice(static_cast<Base*>(this), i, j, step);
    swig::delslice(&ids_, i, j, step);
  }

 private:
  std::vector<uint64_t> ids_;  // ids_[i] belongs to (*this)[i]
};

// A list given where the binding takes one: the wrapped list itself, or a new
// list built from a Python sequence of handles (or None), each recorded with
// the instance id it stands for. Returns SWIG_OLDOBJ, SWIG_NEWOBJ (the caller
// deletes *list) or SWIG_ERROR; with `list` null it only checks.
template <class T>
int ObjectListFromPython(PyObject* input, swig_type_info* list_type, swig_type_info* element_type,
                         ObjectList<T>** list) {
  if (input == Py_None || SWIG_Python_GetSwigThis(input)) {
    void* pointer = nullptr;
    if (!SWIG_IsOK(SWIG_ConvertPtr(input, &pointer, list_type, 0))) return SWIG_ERROR;
    if (list) *list = pointer ? &ObjectList<T>::Of(static_cast<std::vector<T*>*>(pointer)) : nullptr;
    return SWIG_OLDOBJ;
  }
  if (!PySequence_Check(input)) return SWIG_ERROR;
  const Py_ssize_t size = PySequence_Size(input);
  if (size < 0) {
    PyErr_Clear();
    return SWIG_ERROR;
  }
  std::unique_ptr<ObjectList<T>> built(list ? new ObjectList<T>() : nullptr);
  for (Py_ssize_t i = 0; i < size; ++i) {
    PyObject* item = PySequence_GetItem(input, i);
    if (item == nullptr) {
      PyErr_Clear();
      return SWIG_ERROR;
    }
    void* pointer = nullptr;
    const bool converted = SWIG_IsOK(SWIG_ConvertPtr(item, &pointer, element_type, 0));
    if (converted && built) {
      T* object = static_cast<T*>(pointer);
      built->PushBack(object, HandleInstanceId(item, object));
    }
    Py_DECREF(item);
    if (!converted) return SWIG_ERROR;
  }
  if (list) *list = built.release();
  return SWIG_NEWOBJ;
}

// The Python iterator over a list, as SWIG's own: closed (stops at the end,
// from the list's iterator function) or open (begin, end, rbegin, rend, used
// with erase and insert), forward or reverse. It keeps its position as an
// index and reads the list anew at each step, so that a list changed or
// reallocated under it is never read outside its elements, and it checks
// each element before handing it out. The list's Python object is kept
// alive by the iterator.
template <class T, class Iterator>
class ObjectListIterator : public swig::SwigPyIterator_T<Iterator> {
 public:
  using Base = swig::SwigPyIterator_T<Iterator>;
  static constexpr bool kReverse = !std::is_same_v<Iterator, typename std::vector<T*>::iterator>;

  // `function` and `list_type` name the list function that made the
  // iterator, for the error of a destroyed element; static texts.
  ObjectListIterator(const ObjectList<T>* list, std::ptrdiff_t position, bool closed, PyObject* list_object,
                     const char* function, const char* list_type)
      : Base(Start(list) + position, list_object),
        list_(list),
        position_(position),
        closed_(closed),
        function_(function),
        list_type_(list_type) {}

  PyObject* value() const override {
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(list_->size());
    if (position_ < 0 || position_ >= size) throw swig::stop_iteration();
    const auto index = static_cast<size_t>(kReverse ? size - 1 - position_ : position_);
    T* object = nullptr;
    try {
      object = list_->LiveAt(index);
    } catch (const DestroyedElement& destroyed) {
      RaiseDestroyedElement(function_, 1, list_type_, destroyed.index);
      return nullptr;
    }
    PyObject* handle = SWIG_NewPointerObj(SWIG_as_voidptr(object), swig::type_info<T>(), 0);
    TagHandle(handle, object);
    return handle;
  }

  swig::SwigPyIterator* incr(size_t n = 1) override {
    while (n--) {
      if (closed_ && position_ >= static_cast<std::ptrdiff_t>(list_->size())) throw swig::stop_iteration();
      ++position_;
    }
    Refresh();
    return this;
  }

  swig::SwigPyIterator* decr(size_t n = 1) override {
    while (n--) {
      if (closed_ && position_ <= 0) throw swig::stop_iteration();
      --position_;
    }
    Refresh();
    return this;
  }

  std::ptrdiff_t distance(const swig::SwigPyIterator& other) const override {
    return Same(other).position_ - position_;
  }

  bool equal(const swig::SwigPyIterator& other) const override {
    const ObjectListIterator& same = Same(other);
    return same.list_ == list_ && same.position_ == position_;
  }

  swig::SwigPyIterator* copy() const override { return new ObjectListIterator(*this); }

  const ObjectList<T>* List() const { return list_; }

  // Where positions count from: the list's first element, or its last one
  // for a reverse iterator.
  static Iterator Start(const ObjectList<T>* list) {
    auto* objects = const_cast<ObjectList<T>*>(list);
    if constexpr (kReverse) {
      return objects->rbegin();
    } else {
      return objects->begin();
    }
  }

  // The list's own iterator at this position, for erase and insert, or
  // false when the position is outside the list.
  bool Current(Iterator* current) const {
    if (position_ < 0 || position_ > static_cast<std::ptrdiff_t>(list_->size())) return false;
    *current = Start(list_) + position_;
    return true;
  }

 private:

  // SWIG's base class compares `current`; it follows the position while it
  // lies in the list.
  void Refresh() {
    if (position_ >= 0 && position_ <= static_cast<std::ptrdiff_t>(list_->size())) {
      this->current = Start(list_) + position_;
    }
  }

  const ObjectListIterator& Same(const swig::SwigPyIterator& other) const {
    const auto* same = dynamic_cast<const ObjectListIterator*>(&other);
    if (same == nullptr) throw std::invalid_argument("bad iterator type");
    return *same;
  }

  const ObjectList<T>* list_;  // kept alive by the base's reference to its Python object
  std::ptrdiff_t position_;
  bool closed_;
  const char* function_;
  const char* list_type_;
};

// A new open iterator of `list` at `current`, holding `list_object`.
template <class T, class Iterator>
swig::SwigPyIterator* NewOpenIterator(std::vector<T*>* list, Iterator current, PyObject* list_object,
                                      const char* function, const char* list_type) {
  const ObjectList<T>* objects = &ObjectList<T>::Of(list);
  return new ObjectListIterator<T, Iterator>(objects, current - ObjectListIterator<T, Iterator>::Start(objects),
                                             false, list_object, function, list_type);
}

// The position in `list` that the Python iterator `iterator` stands for;
// false when it is not an iterator of `list` of that kind, or is past the
// list's end.
template <class T, class Iterator>
bool IteratorPosition(swig::SwigPyIterator* iterator, std::vector<T*>* list, Iterator* current) {
  const auto* own = dynamic_cast<const ObjectListIterator<T, Iterator>*>(iterator);
  return own != nullptr && own->List() == &ObjectList<T>::Of(list) && own->Current(current);
}

}  // namespace trellimond

#endif  // TRELLIMOND_PYTHON_OBJECT_LIST_H_
