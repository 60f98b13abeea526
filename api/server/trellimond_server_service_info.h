#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_SERVICE_INFO_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_SERVER_SERVICE_INFO_H_

// The service information of a test server: the five cached texts of
// ServiceInfo, fetched through the server's connection with fallbacks for
// servers whose command set lacks the newer commands, and how the library
// reached the server (the host as given, its IPv4 address, the TCP port).
// The server makes exactly one when it is constructed.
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

class TrellimondServerServiceInfo : public ServiceInfo, public proxy::Proxiable<TrellimondServerServiceInfo> {
  TRELLIMOND_OBJECT_TYPE(TrellimondServerServiceInfo)

 public:
  // The service information of `server` (its parent, whose client carries
  // every fetch), reached at `host` on TCP port `port`. Looks the host up
  // (IPv4 only; blocks for the platform's lookup) and sends nothing. Only
  // the server constructs it.
  TrellimondServerServiceInfo(TrellimondServer* server, int32_t port, std::string host);
  ~TrellimondServerServiceInfo() noexcept(false) override;

  // The host text the server was given, unchanged.
  std::string ConnectionHostGet() const;
  // The host's first IPv4 address in dotted decimal, or the host text itself
  // when the lookup fails or yields no IPv4 address.
  std::string ConnectionIPAddressGet() const;
  int32_t ConnectionPortNumberGet() const;
  // One element: ConnectionIPAddressGet().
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
