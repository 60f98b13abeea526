#ifndef TRELLIMOND_API_MULTICAST_ICMPV6_ECHO_SESSION_H_
#define TRELLIMOND_API_MULTICAST_ICMPV6_ECHO_SESSION_H_

// One ICMPv6 echo endpoint of a port on its server ("ICMPv6.CreateSession"),
// with its own identifier: it sends single echo requests or loops of them to
// one IPv6 destination. It keeps every setting on the client, as the server
// last accepted it, and its getters never ask the server. Its ICMPv6Protocol
// creates it and owns it; finalising it sends "ICMPv6.DestroySession" and
// waits for the reply (an error is logged by the holder).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class ICMPv6EchoSession;
class ICMPv6EchoSessionInfo;
class ICMPv6Protocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ICMPv6EchoSession, "class API::ICMPv6EchoSession")

namespace API {

/// An ICMPv6 echo session on a port's server: one echo endpoint with its own
/// identifier that sends echo requests, one at a time or in a loop, to one
/// IPv6 destination. ICMPv6Protocol.SessionAdd creates it; the protocol
/// owns it and scripts borrow it. Its settings are kept on the client as the
/// server last accepted them, so its getters send nothing.
class ICMPv6EchoSession : public AbstractObject,
                        public Quorvane::RPC::ClientObject<ICMPv6EchoSession>,
                        public proxy::Proxiable<ICMPv6EchoSession> {
  TRELLIMOND_OBJECT_TYPE(ICMPv6EchoSession)

 public:
  // Creates the remote session with "ICMPv6.CreateSession" [port id,
  // INT32 identifier] on the port of `protocol` (its parent), named
  // "ICMPv6EchoSession". The identifier is sent as given. Throws what the command
  // throws, and TechnicalError for a reply without a usable id; nothing
  // remains then. Only ICMPv6Protocol constructs sessions.
  ICMPv6EchoSession(ICMPv6Protocol* protocol, int32_t identifier);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~ICMPv6EchoSession() noexcept override;

  /// Sets the destination of the echo requests ("ICMPv6.SetDestinationIP").
  /// The server receives the address as the library reads it, in the full
  /// form of eight groups of four lower-case digits ("2001:db8::1" is sent
  /// as "2001:0db8:0000:0000:0000:0000:0000:0001"), while RemoteAddressGet
  /// returns the text as given.
  ///
  /// :param address: an IPv6 address in any of its notations
  /// :raises ConfigError: for a text that is no IPv6 address (BadIPAddress
  ///     "Bad IP address: <text>", nothing sent) and for an address the
  ///     server refuses; the destination kept stays as it was
  void RemoteAddressSet(const std::string& address);
  /// The destination last accepted by the server, as it was given. Sends
  /// nothing.
  ///
  /// :return: the address text; empty until one is set
  /// :rtype: str
  std::string RemoteAddressGet() const;
  /// Sets the hop limit of the echo requests ("ICMPv6.SetHopLimit"); the
  /// server takes 0 to 255.
  ///
  /// :param hop_limit: the hop limit
  /// :raises TrellimondAPIException: the server's refusal, as its class; the
  ///     value kept stays as it was
  void HopLimitSet(int32_t hop_limit);
  /// The hop limit last accepted by the server. Sends nothing.
  ///
  /// :return: the hop limit; 128 until one is set
  /// :rtype: int
  int32_t HopLimitGet() const;
  /// Sets the traffic-class byte of the echo requests
  /// ("ICMPv6.SetTrafficClass"), passed on uncoded; the server takes 0 to
  /// 255.
  ///
  /// :param traffic_class: the byte of the IPv6 traffic-class field
  /// :raises TrellimondAPIException: the server's refusal, as its class (for
  ///     example while the port runs); the value kept stays as it was
  void TrafficClassSet(int32_t traffic_class);
  /// The traffic class last accepted by the server. Sends nothing.
  ///
  /// :return: the traffic-class byte; 0 until one is set (the server's
  ///     default, not sent at creation)
  /// :rtype: int
  int32_t TrafficClassGet() const;
  /// The ICMP identifier of the session, fixed at its creation. Sends
  /// nothing.
  ///
  /// :return: the identifier
  /// :rtype: int
  int32_t IdentifierGet() const;
  /// Sets the size of the echo payload ("ICMPv6.SetDataSize"); the server
  /// takes 0 to the port's largest frame less 62 bytes of headers.
  ///
  /// :param data_size: the payload size in bytes
  /// :raises TrellimondAPIException: the server's refusal, as its class; the
  ///     size kept stays as it was
  void DataSizeSet(int32_t data_size);
  /// The payload size last accepted by the server. Sends nothing.
  ///
  /// :return: the size in bytes; 56 until one is set
  /// :rtype: int
  int32_t DataSizeGet() const;
  /// Sets the time between the requests of an echo loop
  /// ("ICMPv6.SetEchoLoopInterval").
  ///
  /// :param interval: the interval in nanoseconds
  /// :raises TrellimondAPIException: the server's refusal, as its class; the
  ///     interval kept stays as it was
  void EchoLoopIntervalSet(int64_t interval);
  /// The loop interval last accepted by the server. Sends nothing.
  ///
  /// :return: the interval in nanoseconds; 1000000000 (1 s) until one is
  ///     set
  /// :rtype: int
  int64_t EchoLoopIntervalGet() const;
  /// Sets how many requests an echo loop sends ("ICMPv6.SetEchoLoopCount").
  ///
  /// :param count: the number of requests
  /// :raises TrellimondAPIException: the server's refusal, as its class; the
  ///     count kept stays as it was
  void EchoLoopCountSet(int64_t count);
  /// The loop count last accepted by the server. Sends nothing.
  ///
  /// :return: the count; 9223372036854775807 (no end) until one is set
  /// :rtype: int
  int64_t EchoLoopCountGet() const;
  /// Sends one echo request ("ICMPv6.SendEchoRequest"); returns once the
  /// server has taken the command, not when a reply arrives.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class (for
  ///     example without a destination)
  void EchoRequestSend();
  /// Clears the session's echo counters on the server ("ICMPv6.ClearStats").
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void EchoStatisticsClear();
  /// Starts the echo loop on the server ("ICMPv6.StartEchoLoop"): requests
  /// at the loop interval until the loop count is reached or
  /// EchoLoopStop.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void EchoLoopStart();
  /// Stops the echo loop on the server ("ICMPv6.StopEchoLoop"), whether one
  /// runs or not.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void EchoLoopStop();
  /// The protocol that made the session. Sends nothing.
  ///
  /// :return: the protocol (borrowed)
  /// :rtype: ICMPv6Protocol
  ICMPv6Protocol* GetICMPv6Protocol() const;
  /// The echo counters of the session, made on the first call (which
  /// fetches them once) and the same object afterwards.
  ///
  /// :return: the session information, owned by the session (borrowed)
  /// :rtype: ICMPv6EchoSessionInfo
  /// :raises TrellimondAPIException: what the first fetch raises; the next
  ///     call tries again
  ICMPv6EchoSessionInfo* SessionInfoGet();

 protected:
  // Sends the data size, the loop count, the loop interval and the hop
  // limit, in this order (the traffic class stays the server's default),
  // then registers "PacketSize" and "Remote Address". Throws what a command
  // throws. Returns true.
  bool Initialize() override;
  // Releases the session information, then sends "ICMPv6.DestroySession"
  // and waits: its error propagates (the holder logs it). Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMPV6_ECHO_SESSION_H_
