#ifndef TRELLIMOND_PYTHON_BINDING_SUPPORT_H_
#define TRELLIMOND_PYTHON_BINDING_SUPPORT_H_

// What the generated wrapper of the module _trellimond needs beside SWIG's
// runtime: the translator of exceptions (defined in the wrapper, where the
// type descriptors are) and the check that a handle's tree object is alive.
// Included after Python.h, inside the wrapper only.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "api/base/counted_instance.h"

namespace trellimond {

// Sets the Python error for the exception in flight. REQUIRES: called from
// inside a catch handler, with the interpreter lock held.
void translate_pending_exception();

// The interruption check of the library's waits: runs pending signal
// handlers and ends the wait when one raised.
void check_python_signals();

// True when `object` may be handed to the API: any object that is not part
// of the live-instance registry (values, exceptions, containers), or a
// registered instance that is still alive at that address and is still a
// `T` there (the address of a destroyed object may since hold another).
// Reads no memory of a destroyed object: the conversion to the registry's
// base goes along non-virtual bases only.
template <class T>
bool IsLive(const T* object) {
  if constexpr (std::is_base_of_v<API::CountedInstance, T>) {
    if (object == nullptr) return true;
    const API::CountedInstance* instance = object;
    if (!API::CountedInstance::IsRegistered(instance)) return false;
    return dynamic_cast<const T*>(instance) == object;
  } else {
    return true;
  }
}

// The key under which a handle's Python object keeps the instance id of the
// object it was made for.
inline PyObject* InstanceIdKey() {
  static PyObject* key = PyUnicode_InternFromString("__trellimond_instance_id__");
  return key;
}

// Records in `handle` (a proxy instance; a bare wrapped object has no
// dictionary and stays untagged) the instance id of `object`.
template <class T>
void TagHandle(PyObject* handle, const T* object) {
  if constexpr (std::is_base_of_v<API::CountedInstance, T>) {
    if (handle == nullptr || object == nullptr) return;
    PyObject** dictionary = _PyObject_GetDictPtr(handle);
    if (dictionary == nullptr || *dictionary == nullptr) return;
    PyObject* id = PyLong_FromUnsignedLongLong(object->InstanceIdGet());
    if (id == nullptr || PyDict_SetItem(*dictionary, InstanceIdKey(), id) != 0) PyErr_Clear();
    Py_XDECREF(id);
  }
}

// The instance id recorded in `handle` by TagHandle, if any.
inline bool HandleTagGet(PyObject* handle, uint64_t* id) {
  if (handle == nullptr) return false;
  PyObject** dictionary = _PyObject_GetDictPtr(handle);
  if (dictionary == nullptr || *dictionary == nullptr) return false;
  PyObject* tag = PyDict_GetItemWithError(*dictionary, InstanceIdKey());
  if (tag == nullptr) {
    PyErr_Clear();
    return false;
  }
  *id = PyLong_AsUnsignedLongLong(tag);
  return true;
}

// The key under which the handle of a view into an API object's memory
// (a frame's own bytes) keeps that object's address and instance id.
inline PyObject* ViewOwnerKey() {
  static PyObject* key = PyUnicode_InternFromString("__trellimond_view_of__");
  return key;
}

// Records in `handle` (a proxy instance) that it views memory of `owner`.
template <class Owner>
void TagViewOwner(PyObject* handle, const Owner* owner) {
  static_assert(std::is_base_of_v<API::CountedInstance, Owner>, "views are of API objects");
  if (handle == nullptr || owner == nullptr) return;
  PyObject** dictionary = _PyObject_GetDictPtr(handle);
  if (dictionary == nullptr || *dictionary == nullptr) return;
  const API::CountedInstance* instance = owner;
  PyObject* tag = Py_BuildValue("(KK)", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(instance)),
                                static_cast<unsigned long long>(owner->InstanceIdGet()));
  if (tag == nullptr || PyDict_SetItem(*dictionary, ViewOwnerKey(), tag) != 0) PyErr_Clear();
  Py_XDECREF(tag);
}

// False when `handle` views memory of an API object that no longer exists.
// Reads no memory of that object.
inline bool ViewOwnerAlive(PyObject* handle) {
  if (handle == nullptr) return true;
  PyObject** dictionary = _PyObject_GetDictPtr(handle);
  if (dictionary == nullptr || *dictionary == nullptr) return true;
  PyObject* tag = PyDict_GetItemWithError(*dictionary, ViewOwnerKey());
  if (tag == nullptr) {
    PyErr_Clear();
    return true;
  }
  unsigned long long address = 0;
  unsigned long long id = 0;
  if (!PyArg_ParseTuple(tag, "KK", &address, &id)) {
    PyErr_Clear();
    return false;
  }
  return API::CountedInstance::IsAlive(reinterpret_cast<const API::CountedInstance*>(static_cast<uintptr_t>(address)),
                                       id);
}

// IsLive, and when `handle` carries an instance id, the object at the
// address is the one it was made for. A handle of bytes that view an API
// object's memory (the only values handed out as views) is live while that
// object is; other values carry no owner, so their calls look for none.
template <class T>
bool IsLiveHandle(PyObject* handle, const T* object) {
  if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
    if (!ViewOwnerAlive(handle)) return false;
  }
  if (!IsLive(object)) return false;
  if constexpr (std::is_base_of_v<API::CountedInstance, T>) {
    uint64_t id = 0;
    if (object == nullptr || !HandleTagGet(handle, &id)) return true;
    return id == object->InstanceIdGet();
  }
  return true;
}

// The instance id of `object`, 0 for null and for objects outside the
// live-instance registry (no instance has id 0). REQUIRES: `object` is null
// or alive.
template <class T>
uint64_t InstanceIdOf(const T* object) {
  if constexpr (std::is_base_of_v<API::CountedInstance, T>) {
    return object == nullptr ? 0 : object->InstanceIdGet();
  } else {
    return 0;
  }
}

// The instance id that `handle`, converted to `object`, stands for: the id
// it carries, else the id of the object alive at the address, else 0, which
// no instance has, so that the handle counts as destroyed from then on.
// Reads no memory of a destroyed object.
template <class T>
uint64_t HandleInstanceId(PyObject* handle, const T* object) {
  uint64_t id = 0;
  if (object == nullptr || HandleTagGet(handle, &id)) return id;
  return IsLive(object) ? InstanceIdOf(object) : 0;
}

// True when `object` is null or is still the instance constructed with `id`
// (not a newer object at the same address). Reads no memory of a destroyed
// object.
template <class T>
bool IsAliveWithId(const T* object, uint64_t id) {
  if constexpr (std::is_base_of_v<API::CountedInstance, T>) {
    return object == nullptr || API::CountedInstance::IsAlive(object, id);
  } else {
    return true;
  }
}

// Raises ReferenceError for the handle of a destroyed object given as
// argument `argument` of `function`.
inline void RaiseDestroyed(const char* function, int argument, const char* type) {
  PyErr_Format(PyExc_ReferenceError, "in method '%s', argument %d of type '%s': the object no longer exists",
               function, argument, type);
}

// Raises ReferenceError for the destroyed element `index` of the list given
// as argument `argument` of `function`.
inline void RaiseDestroyedElement(const char* function, int argument, const char* type, long index) {
  PyErr_Format(PyExc_ReferenceError, "in method '%s', argument %d of type '%s': element %ld no longer exists",
               function, argument, type, index);
}

}  // namespace trellimond

#endif  // TRELLIMOND_PYTHON_BINDING_SUPPORT_H_
