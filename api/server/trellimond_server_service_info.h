#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_SERVICE_INFO_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_SERVICE_INFO_H_

// The service information of a test server (see the class comment): the
// five cached texts of ServiceInfo, fetched through the server's connection.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/server/service_info.h"

namespace API {
class TrellimondServerServiceInfo;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondServerServiceInfo, "class API::TrellimondServerServiceInfo")

namespace API {

/// The service information of a test server: the texts that identify it
/// (see ServiceInfo) and how the library reached it. A server that lacks the
/// newer commands is asked the older one: its type and series are the parts
/// of "Server.GetType" before and after the first blank, its machine id is
/// the connection address and its service id "<type>:<connection
/// address>". The server makes exactly one when it is connected and owns
/// it.
class TrellimondServerServiceInfo : public ServiceInfo, public proxy::Proxiable<TrellimondServerServiceInfo> {
  TRELLIMOND_OBJECT_TYPE(TrellimondServerServiceInfo)

 public:
  // The service information of `server` (its parent, whose client carries
  // every fetch), reached at `host` on TCP port `port`. Looks the host up
  // (IPv4 only; blocks for the platform's lookup) and sends nothing. Only
  // the server constructs it.
  TrellimondServerServiceInfo(TrellimondServer* server, int32_t port, std::string host);
  ~TrellimondServerServiceInfo() noexcept(false) override;

  /// The host that Trellimond.ServerAdd() was given, unchanged. Sends
  /// nothing.
  ///
  /// :return: the host name or address
  /// :rtype: str
  std::string ConnectionHostGet() const;
  /// The host's IPv4 address, looked up once when the server was added.
  /// Sends nothing.
  ///
  /// :return: the first IPv4 address in dotted decimal, or the host text
  ///     itself when the lookup failed or gave no IPv4 address
  /// :rtype: str
  std::string ConnectionIPAddressGet() const;
  /// The TCP port the library connected to. Sends nothing.
  ///
  /// :return: the port number
  /// :rtype: int
  int32_t ConnectionPortNumberGet() const;
  /// The server's management addresses. Sends nothing.
  ///
  /// :return: a new list of one element, ConnectionIPAddressGet()
  /// :rtype: StringList
  std::vector<std::string> ManagementIPAddressGet() const;

 protected:
  // The base's five attributes, then "Management.IPAddress",
  // "Connection.Host", "Connection.IPAddress" and "Connection.PortNumber".
  // Returns true.
  bool Initialize() override;
  // Deletes the private record; sends nothing. Returns true.
  bool Finalize() override;

  // "Server.GetServiceType" when the server has it and "Server.GetSeries",
  // else the part of "Server.GetType" before its first blank.
  std::string TypeFetch() override;
  // "Server.GetSeries" with "Server.GetServiceType", else the part of
  // "Server.GetType" after its first run of blanks ("UNKNOWN" when nothing
  // follows them).
  std::string SeriesFetch() override;
  // "Server.GetVersion".
  std::string VersionFetch() override;
  // "Server.GetMachineId" when the server has it, else the connection
  // address.
  std::string MachineIDFetch() override;
  // "Server.GetServiceID" when the server has it, else TypeGet(), ":" and
  // the connection address.
  std::string ServiceIDFetch() override;

 private:
  // Fills the record's type and series.
  void TypeAndSeriesDetermine();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_SERVICE_INFO_H_
