#ifndef TRELLIMOND_API_MULTICAST_ICMP_ECHO_SESSION_H_
#define TRELLIMOND_API_MULTICAST_ICMP_ECHO_SESSION_H_

// One ICMP echo endpoint of a port on its server ("ICMPv4.CreateSession"),
// with its own ICMP identifier: it sends single echo requests or loops of
// them to one IPv4 destination. It keeps every setting on the client, as
// the server last accepted it, and its getters never ask the server. Its
// ICMPProtocol creates it and owns it; finalising it sends
// "ICMPv4.DestroySession" without waiting.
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
class ICMPEchoSession;
class ICMPEchoSessionInfo;
class ICMPProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ICMPEchoSession, "class API::ICMPEchoSession")

namespace API {

/// An ICMP echo session on a port's server: one echo endpoint with its own
/// ICMP identifier that sends echo requests, one at a time or in a loop, to
/// one IPv4 destination. ICMPProtocol.SessionAdd creates it; the protocol
/// owns it and scripts borrow it. Its settings are kept on the client as the
/// server last accepted them, so its getters send nothing.
class ICMPEchoSession : public AbstractObject,
                        public Quorvane::RPC::ClientObject<ICMPEchoSession>,
                        public proxy::Proxiable<ICMPEchoSession> {
  TRELLIMOND_OBJECT_TYPE(ICMPEchoSession)

 public:
  // Creates the remote session with "ICMPv4.CreateSession" [port id,
  // INT32 identifier] on the port of `protocol` (its parent), named
  // "ICMPSession". The identifier is sent as given. Throws what the command
  // throws, and TechnicalError for a reply without a usable id; nothing
  // remains then. Only ICMPProtocol constructs sessions.
  ICMPEchoSession(ICMPProtocol* protocol, int32_t identifier);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~ICMPEchoSession() noexcept override;

  /// Sets the destination of the echo requests ("ICMPv4.SetDestinationIP").
  /// The server receives the address as the library reads it, in dotted
  /// decimal without leading zeros ("010.0.0.1" is sent as "10.0.0.1"),
  /// while RemoteAddressGet returns the text as given.
  ///
  /// :param address: an IPv4 address in dotted decimal
  /// :raises ConfigError: for a text that is no IPv4 address (BadIPAddress
  ///     "Bad IP address: <text>", nothing sent) and for an address the
  ///     server refuses; the destination kept stays as it was
  void RemoteAddressSet(const std::string& address);
  /// The destination last accepted by the server, as it was given. Sends
  /// nothing.
  ///
  /// :return: the address text; empty until one is set
  /// :rtype: str
  std::string RemoteAddressGet() const;
  /// Sets the time to live of the echo requests ("ICMPv4.SetTTL"); the server
  /// takes 0 to 255.
  ///
  /// :param ttl: the time to live
  /// :raises TrellimondAPIException: the server's refusal, as its class; the
  ///     value kept stays as it was
  void TtlSet(int32_t ttl);
  /// The time to live last accepted by the server. Sends nothing.
  ///
  /// :return: the time to live; 255 until one is set
  /// :rtype: int
  int32_t TtlGet() const;
  /// Sets the type-of-service byte of the echo requests
  /// ("ICMPv4.SetTypeOfService"), passed on uncoded; the server takes 0 to
  /// 255.
  ///
  /// :param type_of_service: the byte of the IPv4 type-of-service field
  /// :raises TrellimondAPIException: the server's refusal, as its class (for
  ///     example while the port runs); the value kept stays as it was
  void TypeOfServiceSet(int32_t type_of_service);
  /// The type of service last accepted by the server. Sends nothing.
  ///
  /// :return: the type-of-service byte; 0 until one is set (the server's
  ///     default, not sent at creation)
  /// :rtype: int
  int32_t TypeOfServiceGet() const;
  /// The ICMP identifier of the session, fixed at its creation. Sends
  /// nothing.
  ///
  /// :return: the identifier
  /// :rtype: int
  int32_t IdentifierGet() const;
  /// Sets the size of the echo payload ("ICMPv4.SetDataSize"); the server
  /// takes 0 to the port's largest frame less 42 bytes of headers.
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
  /// ("ICMPv4.SetEchoLoopInterval").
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
  /// Sets how many requests an echo loop sends ("ICMPv4.SetEchoLoopCount").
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
  /// Sends one echo request ("ICMPv4.SendEchoRequest"); returns once the
  /// server has taken the command, not when a reply arrives.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class (for
  ///     example without a destination)
  void EchoRequestSend();
  /// Clears the session's echo counters on the server ("ICMPv4.ClearStats").
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void EchoStatsClear();
  /// Starts the echo loop on the server ("ICMPv4.StartEchoLoop"): requests
  /// at the loop interval until the loop count is reached or
  /// EchoLoopStop.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void EchoLoopStart();
  /// Stops the echo loop on the server ("ICMPv4.StopEchoLoop"), whether one
  /// runs or not.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void EchoLoopStop();
  /// The protocol that made the session. Sends nothing.
  ///
  /// :return: the protocol (borrowed)
  /// :rtype: ICMPProtocol
  ICMPProtocol* GetICMPProtocol() const;
  /// The echo counters of the session, made on the first call (which
  /// fetches them once) and the same object afterwards.
  ///
  /// :return: the session information, owned by the session (borrowed)
  /// :rtype: ICMPEchoSessionInfo
  /// :raises TrellimondAPIException: what the first fetch raises; the next
  ///     call tries again
  ICMPEchoSessionInfo* SessionInfoGet();

 protected:
  // Sends the data size, the loop count, the loop interval and the time to
  // live, in this order (the type of service stays the server's default),
  // then registers "PacketSize" and "DestinationIP". Throws what a command
  // throws. Returns true.
  bool Initialize() override;
  // Releases the session information, then sends "ICMPv4.DestroySession"
  // without waiting (no error of it reaches anyone). Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMP_ECHO_SESSION_H_
