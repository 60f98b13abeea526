// The bases that every tree object shares (AbstractObject: parent,
// description, refresh; AbstractRefreshableResult: the base of results) and
// the capabilities of ports, servers and mobile agents with their typed
// values. Through the base-class conversion of the type registry the
// functions of AbstractObject accept an object of any derived class.

%{
#include <ostream>

#include "api/base/abstract_object.h"
#include "api/base/abstract_refreshable_result.h"
#include "api/base/capability.h"
#include "api/base/capability_value.h"
#include "api/base/description_format.h"

namespace trellimond {

// Whether the object behind `input` may be destroyed from Python: only when
// the Python object owns it and no owner in the object tree holds it. A
// capability or a result always has its owner there (scripts cannot create
// either), so in practice every call is refused: destroying it would leave
// its owner holding a dangling child.
inline bool MayDestroy(PyObject* input, const API::AbstractObject* object) {
  SwigPyObject* wrapped = SWIG_Python_GetSwigThis(input);
  return wrapped != nullptr && wrapped->own != 0 && object->MetaParentGet() == nullptr;
}

// Refuses to destroy a tree object, as every destroy function of a tree
// object does: RuntimeError with the runtime's text for memory Python does
// not own. Clears the Python object's ownership, so that its death does not
// try again.
inline void RefuseDestroy(PyObject* input, const char* function, const char* type) {
  if (SwigPyObject* wrapped = SWIG_Python_GetSwigThis(input)) wrapped->own = 0;
  PyErr_Format(PyExc_RuntimeError,
               "in method '%s', cannot release ownership as memory is not owned for argument 1 of type '%s'",
               function, type);
}

}  // namespace trellimond
%}

// The format of a description and the type of a capability value cross as
// ints.
%apply int { API::DescriptionFormat, API::CapabilityValue::Type };

// The destroy functions of the two bases convert their argument without
// giving up Python's ownership, and destroy the object only when
// trellimond::MayDestroy allows it.
%typemap(in, noblock=1) API::Capability *self (void *argp = 0, int res = 0),
                        API::AbstractRefreshableResult *self (void *argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor, 0);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  $1 = %reinterpret_cast(argp, $ltype);
  if (!trellimond::IsLiveHandle($input, $1)) {
    trellimond::RaiseDestroyed("$symname", $argnum, "$type");
    SWIG_fail;
  }
  if ($1) {
    if (!trellimond::MayDestroy($input, $1)) {
      trellimond::RefuseDestroy($input, "$symname", "$type");
      SWIG_fail;
    }
    SWIG_ConvertPtr($input, &argp, $descriptor, SWIG_POINTER_DISOWN);
  }
}

// The const object of every other function of the two classes converts as
// every object does (a handle of a destroyed object raises); without this,
// the typemap above would match it too.
%typemap(in, noblock=1) API::Capability const *self (void *argp = 0, int res = 0),
                        API::AbstractRefreshableResult const *self (void *argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor, 0);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  $1 = %reinterpret_cast(argp, $ltype);
  if (!trellimond::IsLiveHandle($input, $1)) {
    trellimond::RaiseDestroyed("$symname", $argnum, "$type");
    SWIG_fail;
  }
}

%nodefaultctor API::AbstractObject;
%nodefaultdtor API::AbstractObject;
%nodefaultctor API::AbstractRefreshableResult;
%nodefaultctor API::CapabilityValue;
%nodefaultdtor API::CapabilityValue;
%nodefaultctor API::Capability;

// The output of a capability value type to a stream: an operator of two
// operands, which answers NotImplemented when its arguments do not fit.
%rename(__lshift__) API::operator<<;
%feature("python:maybecall") API::operator<<;

namespace API {

class AbstractObject {
 public:
  AbstractObject* ParentGet() const;
  std::string DescriptionGet(API::DescriptionFormat format);
  std::string DescriptionGet();
  void Refresh();
};

class AbstractRefreshableResult : public AbstractObject {
 public:
  virtual ~AbstractRefreshableResult();
};

class CapabilityValue : public AbstractObject {
 public:
  std::string StringGet() const;
  int64_t IntegerGet() const;
  bool BooleanGet() const;
  int TypeGet() const;
};

std::ostream& operator<<(std::ostream& out, API::CapabilityValue::Type type);

class Capability : public AbstractObject {
 public:
  virtual ~Capability();
  std::string NameGet() const;
  std::string CapabilityDescriptionGet() const;
  std::string VersionAddedGet() const;
  CapabilityValue* ValueGet() const;
};

}  // namespace API

%typemap(in) API::Capability *self;
%typemap(in) API::AbstractRefreshableResult *self;
%typemap(in) API::Capability const *self;
%typemap(in) API::AbstractRefreshableResult const *self;
