// MLD: the protocol of an IPv6 configuration (MLDProtocol) with its counters
// (MLDProtocolInfo), its listener sessions of versions 1 and 2 (base
// MLDMulticastListenerSession) and their counters
// (MLDMulticastListenerSessionInfo), all borrowed from the tree without a
// constructor or a destroy function; and the three MLD schedules
// (MLDv1StartListening, MLDv1StopListening, MLDv2IPMulticastListen), which a
// script constructs for a session and owns.
//
// A schedule's Python object owns it: deleting the object removes the
// schedule from the server while its session lives. When the session goes
// first, the schedule is removed from the server with it and detached, and
// its functions raise ConfigError from then on (the object stays valid to
// delete).

%{
#include "api/multicast/mld_multicast_listener_session.h"
#include "api/multicast/mld_multicast_listener_session_info.h"
#include "api/multicast/mld_protocol.h"
#include "api/multicast/mld_protocol_info.h"
#include "api/multicast/mldv1_multicast_listener_session.h"
#include "api/multicast/mldv1_start_listening.h"
#include "api/multicast/mldv1_stop_listening.h"
#include "api/multicast/mldv2_ip_multicast_listen.h"
#include "api/multicast/mldv2_multicast_listener_session.h"
%}

// delete_ of a schedule destroys only an object that its Python object owns
// (one that new_ made): any other handle raises RuntimeError and leaves the
// object alone. Applied to the destructors only (see the classes).
%define TRELLIMOND_SCRIPT_OWNED_DELETE(Type)
%typemap(in, noblock=1) API::Type *self (void *argp = 0, int res = 0) {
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
    SwigPyObject* wrapped = SWIG_Python_GetSwigThis($input);
    if (wrapped == nullptr || wrapped->own == 0) {
      trellimond::RefuseDestroy($input, "$symname", "$type");
      SWIG_fail;
    }
    SWIG_ConvertPtr($input, &argp, $descriptor, SWIG_POINTER_DISOWN);
  }
}
%enddef

%nodefaultctor API::MLDProtocol;
%nodefaultdtor API::MLDProtocol;
%nodefaultctor API::MLDProtocolInfo;
%nodefaultdtor API::MLDProtocolInfo;
%nodefaultctor API::MLDMulticastListenerSession;
%nodefaultdtor API::MLDMulticastListenerSession;
%nodefaultctor API::MLDv1MulticastListenerSession;
%nodefaultdtor API::MLDv1MulticastListenerSession;
%nodefaultctor API::MLDv2MulticastListenerSession;
%nodefaultdtor API::MLDv2MulticastListenerSession;
%nodefaultctor API::MLDMulticastListenerSessionInfo;
%nodefaultdtor API::MLDMulticastListenerSessionInfo;

namespace API {

class MLDProtocolInfo : public AbstractRefreshableResult {
 public:
  int64_t RxGet() const;
  int64_t RxListenerQueriesGet() const;
  int64_t RxListenerReportsGet() const;
  int64_t RxVersion1ListenerQueriesGet() const;
  int64_t RxVersion1ListenerReportsGet() const;
  int64_t RxVersion1ListenerDonesGet() const;
  int64_t RxVersion2ListenerQueriesGet() const;
  int64_t RxVersion2ListenerReportsGet() const;
  int64_t TxGet() const;
  int64_t TxListenerReportsGet() const;
  int64_t TxVersion1ListenerReportsGet() const;
  int64_t TxVersion1ListenerDonesGet() const;
  int64_t TxVersion2ListenerReportsGet() const;
  int64_t RefreshTimestampGet() const;
};

class MLDMulticastListenerSessionInfo : public AbstractRefreshableResult {
 public:
  int64_t RxGet() const;
  int64_t RxListenerQueriesGet() const;
  int64_t RxVersion1ListenerReportsGet() const;
  int64_t TxGet() const;
  int64_t TxVersion1ListenerReportsGet() const;
  int64_t TxVersion1ListenerDonesGet() const;
  int64_t TxVersion2ListenerReportsGet() const;
  int64_t RefreshTimestampGet() const;
};

class MLDMulticastListenerSession : public SchedulableObject {
 public:
  std::string MulticastAddressGet() const;
  API::MLDVersion VersionGet() const;
  API::MLDMulticastListenerSessionInfo* SessionInfoGet();
  void SessionInfoDestroy(API::MLDMulticastListenerSessionInfo& info);
};

class MLDv1MulticastListenerSession : public MLDMulticastListenerSession {
 public:
  void ListeningStart();
  void ListeningStop();
};

class MLDv2MulticastListenerSession : public MLDMulticastListenerSession {
 public:
  void MulticastListen(API::MulticastSourceFilter mode, std::vector<std::string> const& sources);
  API::MulticastSourceFilter SourceFilterModeGet() const;
  std::vector<std::string> SourceListGet() const;
};

class MLDProtocol : public AbstractObject {
 public:
  API::MLDProtocolInfo* ProtocolInfoGet();
  void ProtocolInfoDestroy(API::MLDProtocolInfo& info);
  API::MLDv1MulticastListenerSession* SessionV1Add(std::string const& address);
  API::MLDv2MulticastListenerSession* SessionV2Add(std::string const& address);
  void SessionDestroy(API::MLDv1MulticastListenerSession& session);
  void SessionDestroy(API::MLDv2MulticastListenerSession& session);
};

class MLDv1StartListening : public Schedule {
 public:
  MLDv1StartListening(API::MLDv1MulticastListenerSession& session);
  TRELLIMOND_SCRIPT_OWNED_DELETE(MLDv1StartListening)
  ~MLDv1StartListening();
  %typemap(in) API::MLDv1StartListening *self;
};

class MLDv1StopListening : public Schedule {
 public:
  MLDv1StopListening(API::MLDv1MulticastListenerSession& session);
  TRELLIMOND_SCRIPT_OWNED_DELETE(MLDv1StopListening)
  ~MLDv1StopListening();
  %typemap(in) API::MLDv1StopListening *self;
};

class MLDv2IPMulticastListen : public Schedule {
 public:
  MLDv2IPMulticastListen(API::MLDv2MulticastListenerSession& session);
  void SourceFilterSet(API::MulticastSourceFilter mode);
  API::MulticastSourceFilter SourceFilterGet() const;
  void MulticastSourcesSet(std::vector<std::string> sources);
  std::vector<std::string> MulticastSourcesGet() const;
  TRELLIMOND_SCRIPT_OWNED_DELETE(MLDv2IPMulticastListen)
  ~MLDv2IPMulticastListen();
  %typemap(in) API::MLDv2IPMulticastListen *self;
};

}  // namespace API
