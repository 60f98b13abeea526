// The raw-packet capture of ports (CaptureRawPacket), its result
// (CaptureResultSnapshot) with the captured frames (CapturedFrame), and the
// frames scripts make themselves (new_CapturedFrame), which are theirs:
// freed with their Python object. Frames of a result are the result's: their
// destroy function refuses them.

%{
#include <unordered_set>

#include "api/rx/capture_raw_packet.h"
#include "api/rx/capture_result_snapshot.h"
#include "api/rx/captured_frame.h"

namespace trellimond {

// The instance ids of the frames that scripts made (and own), the only
// frames a script may destroy.
inline std::unordered_set<uint64_t>& ScriptFrames() {
  static std::unordered_set<uint64_t>* frames = new std::unordered_set<uint64_t>;
  return *frames;
}

// Whether the frame behind `input` may be destroyed from Python: only a
// frame that a script made and whose Python object owns it.
inline bool MayDestroyFrame(PyObject* input, const API::CapturedFrame* frame) {
  SwigPyObject* wrapped = SWIG_Python_GetSwigThis(input);
  return wrapped != nullptr && wrapped->own != 0 && ScriptFrames().count(frame->InstanceIdGet()) != 0;
}

}  // namespace trellimond
%}

%nodefaultctor API::CaptureRawPacket;
%nodefaultdtor API::CaptureRawPacket;
%nodefaultctor API::CaptureResultSnapshot;
%nodefaultdtor API::CaptureResultSnapshot;
%nodefaultctor API::CapturedFrame;

// The bytes of a new frame: a Buffer only (not a Python sequence), None as a
// null reference.
%typemap(in, noblock=1) std::vector< uint8_t,std::allocator< uint8_t > > bytes (void* argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor(std::vector<uint8_t>*), 0);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  if (!argp) {
    %argument_nullref("$type", $symname, $argnum);
  }
  if (!trellimond::IsLiveHandle($input, %reinterpret_cast(argp, std::vector<uint8_t>*))) {
    trellimond::RaiseDestroyed("$symname", $argnum, "$type");
    SWIG_fail;
  }
  $1 = *%reinterpret_cast(argp, std::vector<uint8_t>*);
}

// The destroy function converts its argument without giving up Python's
// ownership, and destroys only a frame that a script made.
%typemap(in, noblock=1) API::CapturedFrame *self (void* argp = 0, int res = 0) {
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
    if (!trellimond::MayDestroyFrame($input, $1)) {
      trellimond::RefuseDestroy($input, "$symname", "$type");
      SWIG_fail;
    }
    SWIG_ConvertPtr($input, &argp, $descriptor, SWIG_POINTER_DISOWN);
  }
}

// The frame of every other function converts as every object does (without
// this, the typemap above would match it too).
%typemap(in, noblock=1) API::CapturedFrame const *self (void* argp = 0, int res = 0) {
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

// The frame's own bytes: a Buffer handle that is live only while the frame
// is.
%typemap(out, noblock=1) std::vector<uint8_t>& BufferGet {
  $result = SWIG_NewPointerObj(%as_voidptr($1), $descriptor(std::vector<uint8_t>*), 0);
  trellimond::TagViewOwner($result, arg1);
}

// Const for scripts (the conversion of a non-const frame is the destroy
// function's); the bytes stay the frame's own.
%feature("action") API::CapturedFrame::BufferGet "result = &const_cast<API::CapturedFrame*>(arg1)->BufferGet();"

namespace API {

class CaptureRawPacket : public Capture {
 public:
  void FilterSet(std::string const& bpfString);
  std::string FilterGet() const;
  std::string FileNameRemoteGet() const;
  void Start();
  void Stop();
  API::CaptureResultSnapshot* ResultGet();
};

class CaptureResultSnapshot : public AbstractRefreshableResult {
 public:
  void Clear();
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int64_t ErrorCountGet() const;
  int64_t CaptureDurationGet() const;
  std::string StateNameGet() const;
  std::vector<API::CapturedFrame*> FramesGet() const;
  API::CapturedFrame* FramesGetByIndex(size_t index) const;
  std::string PcapLastFileNameGet() const;
  void PcapSave(std::string fileName);
  void PcapNanoSave(std::string fileName);
  int64_t RefreshTimestampGet() const;
};

class CapturedFrame : public AbstractObject {
 public:
  size_t LengthGet() const;
  int64_t TimestampGet() const;
  std::string BytesGet() const;
  std::vector<uint8_t>& BufferGet() const;
};

}  // namespace API

%extend API::CapturedFrame {
  CapturedFrame(API::AbstractObject& parent, int64_t timestamp,
                std::vector< uint8_t,std::allocator< uint8_t > > bytes) {
    API::CapturedFrame* frame = new API::CapturedFrame(&parent, timestamp, std::move(bytes));
    trellimond::ScriptFrames().insert(frame->InstanceIdGet());
    return frame;
  }
  ~CapturedFrame() {
    trellimond::ScriptFrames().erase($self->InstanceIdGet());
    delete $self;
  }
}

%typemap(in) API::CapturedFrame *self;
%typemap(in) API::CapturedFrame const *self;
%typemap(in) std::vector< uint8_t,std::allocator< uint8_t > > bytes;
