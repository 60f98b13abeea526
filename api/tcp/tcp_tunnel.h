#ifndef TRELLIMOND_API_TCP_TCP_TUNNEL_H_
#define TRELLIMOND_API_TCP_TCP_TUNNEL_H_

// A tunnel that forwards a TCP port of this machine, through one of the test
// server's ports, to a remote TCP endpoint. The tunnel has no remote object:
// its settings live in the library, and nothing is sent when it is created
// or finalised. While it relays, it runs its own event loop on a thread of
// its own; finalising it stops that relay first.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class TCPTunnel;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TCPTunnel, "class API::TCPTunnel")

namespace API {

/// A tunnel that forwards a TCP port of this machine, through one of the
/// test server's ports, to a remote TCP endpoint; it lives in the library.
/// TrellimondPort.TunnelTcpAdd creates it and TunnelTcpRemove removes it;
/// the port owns it and scripts borrow it.
class TCPTunnel : public AbstractObject {
  TRELLIMOND_OBJECT_TYPE(TCPTunnel)

 public:
  // A stopped tunnel of `port` (its parent) without settings: no remote or
  // local port, no remote address. Sends nothing. Only the port constructs
  // tunnels (TrellimondPort::TunnelTcpAdd).
  explicit TCPTunnel(TrellimondPort* port);
  ~TCPTunnel() override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Stops a running relay (its thread is joined), then releases the tunnel's
  // state; sends nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_TCP_TUNNEL_H_
