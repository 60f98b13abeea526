/*
 * Gives a test server's service information. The constructor looks the host up once, keeping the
 * first IPv4 address, and registers host, address and port as attributes. Type, series, version,
 * machine id and service id are asked of the server through its client when fetched. Type and
 * series are worked out together and cached in the private record: the two newer commands are used
 * when the server has both, else the single older type text is split. Finalize deletes the record,
 * and every getter and fetch dereferences it, so none of them may run after Finalize.
 */
#include "api/server/trellimond_server_service_info.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <utility>

#include "api/commands/server.h"
#include "api/server/trellimond_server.h"
#include "rpc/client_object.h"
#include "rpc/ipv4_address.h"
#include "rpc/logging.h"

namespace API {

namespace Command = Quorvane::Communication::Server;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::commandName;
using Quorvane::RPC::makeListAttribute;
using Quorvane::RPC::perform;

namespace {

constexpr int kParseLogLevel = 2;
// Stored as the series when the older type text has a blank but nothing after its blanks.
constexpr char kUnknownSeries[] = "UNKNOWN";

// The first IPv4 address of `host` (a name or a dotted address) in dotted
// decimal, or `host` unchanged when there is none.
std::string ConnectionAddress(const std::string& host) {
  // Zero-initialised so that only the family narrows the lookup; AF_INET restricts results to
  // IPv4.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  // On failure `found` is not filled, so the function returns before freeaddrinfo and the caller
  // gets the host text back.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return host;
  std::string address = host;
  // Takes the first entry that is IPv4 and carries an address; any further entries are ignored.
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
    sockaddr_in ipv4{};
    // Copied into a sockaddr_in rather than cast, so the generic sockaddr is read as IPv4 without
    // aliasing through the pointer.
    std::memcpy(&ipv4, entry->ai_addr, sizeof ipv4);
    Quorvane::IPv4Address::Bytes bytes{};
    std::memcpy(bytes.data(), &ipv4.sin_addr, bytes.size());  // network order: a, b, c, d
    address = Quorvane::IPv4Address(bytes).toString();
    break;
  }
  // Runs whether or not an IPv4 entry was found, releasing the whole list from getaddrinfo.
  freeaddrinfo(found);
  return address;
}

// The text reply of `ServerCommand`, sent without arguments.
template <class ServerCommand>
std::string Ask(TrellimondServer& server) {
  // Sends the command with an empty argument list and checks the reply with CheckReplyString
  // before returning it as text.
  return perform<ServerCommand>(server.getClient(), makeListAttribute({}), &AbstractClientObject::CheckReplyString);
}

// Checks the command by name on the server's client; the fetches use it to choose between a newer
// command and a fallback.
template <class ServerCommand>
bool Has(const TrellimondServer& server) {
  return server.getClient().hasCommand(commandName<ServerCommand>());
}

}  // namespace

// The private record; `server` is borrowed from the parent, and an empty `type` or `series` means
// not yet determined.
struct TrellimondServerServiceInfo::Impl {
  TrellimondServer* server;
  std::string host;
  int32_t port;
  std::string connection_ip_address;
  std::string type;    // empty until determined
  std::string series;  // empty until determined
};

TrellimondServerServiceInfo::TrellimondServerServiceInfo(TrellimondServer* server, int32_t port, std::string host)
    : ServiceInfo(server, "TrellimondServerServiceInfo") {
  // The address is worked out before the record is built, because building the record moves `host`
  // away.
  std::string address = ConnectionAddress(host);
  impl_.reset(new Impl{server, std::move(host), port, std::move(address), {}, {}});
}

TrellimondServerServiceInfo::~TrellimondServerServiceInfo() noexcept(false) = default;

std::string TrellimondServerServiceInfo::ConnectionHostGet() const { return impl_->host; }

std::string TrellimondServerServiceInfo::ConnectionIPAddressGet() const { return impl_->connection_ip_address; }

int32_t TrellimondServerServiceInfo::ConnectionPortNumberGet() const { return impl_->port; }

std::vector<std::string> TrellimondServerServiceInfo::ManagementIPAddressGet() const {
  return {impl_->connection_ip_address};
}

bool TrellimondServerServiceInfo::Initialize() {
  ServiceInfo::Initialize();
  // With the single management address the joined text is just that address; ", " would separate
  // any further ones.
  AttributeRegister("Management.IPAddress", [this] {
    std::string joined;
    for (const std::string& address : ManagementIPAddressGet()) {
      if (!joined.empty()) joined += ", ";
      joined += address;
    }
    return joined;
  });
  AttributeRegister("Connection.Host", &TrellimondServerServiceInfo::ConnectionHostGet);
  AttributeRegister("Connection.IPAddress", &TrellimondServerServiceInfo::ConnectionIPAddressGet);
  AttributeRegister("Connection.PortNumber", &TrellimondServerServiceInfo::ConnectionPortNumberGet);
  return true;
}

bool TrellimondServerServiceInfo::Finalize() {
  impl_.reset();
  return true;
}

std::string TrellimondServerServiceInfo::TypeFetch() {
  // An empty reply leaves `type` empty, so the next call asks the server again.
  if (impl_->type.empty()) TypeAndSeriesDetermine();
  return impl_->type;
}

std::string TrellimondServerServiceInfo::SeriesFetch() {
  if (impl_->series.empty()) TypeAndSeriesDetermine();
  return impl_->series;
}

std::string TrellimondServerServiceInfo::VersionFetch() { return Ask<Command::GetVersion>(*impl_->server); }

std::string TrellimondServerServiceInfo::MachineIDFetch() {
  // Servers without this command use the looked-up connection address as their machine id.
  if (!Has<Command::GetMachineId>(*impl_->server)) return impl_->connection_ip_address;
  return Ask<Command::GetMachineId>(*impl_->server);
}

std::string TrellimondServerServiceInfo::ServiceIDFetch() {
  // The fallback service id is the cached type, a colon and the connection address.
  if (!Has<Command::GetServiceID>(*impl_->server)) return TypeGet() + ":" + impl_->connection_ip_address;
  return Ask<Command::GetServiceID>(*impl_->server);
}

void TrellimondServerServiceInfo::TypeAndSeriesDetermine() {
  TrellimondServer& server = *impl_->server;
  // Both newer commands are needed; if either is missing, the older type text supplies both
  // values.
  if (Has<Command::GetServiceType>(server) && Has<Command::GetSeries>(server)) {
    impl_->type = Ask<Command::GetServiceType>(server);
    impl_->series = Ask<Command::GetSeries>(server);
    return;
  }
  // Older servers tell both in one text: the type, a blank, the series.
  const std::string text = Ask<Command::GetType>(server);
  // Example: "T1  S9" has its first blank at 2, so type is "T1" and the series starts at 4, giving
  // "S9"; "T1" alone has no blank, so type and series are both "T1".
  const size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    QUORVANE_LOG(kParseLogLevel) << "Unable to parse Server type and series '" << text << "'";
    impl_->type = text;
    impl_->series = text;
    return;
  }
  impl_->type = text.substr(0, blank);
  const size_t series = text.find_first_not_of(' ', blank);
  // Reached when only blanks follow the type, as in "T1 ", so the series becomes "UNKNOWN".
  if (series == std::string::npos) {
    QUORVANE_LOG(kParseLogLevel) << "Server series unavailable in type string '" << text << "'";
    impl_->series = kUnknownSeries;
  } else {
    impl_->series = text.substr(series);
  }
}

}  // namespace API
