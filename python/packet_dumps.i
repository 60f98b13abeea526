// The packet dump (PacketDump): a capture of one test interface's traffic on
// the server, downloaded into a local file while it runs.

%{
#include "api/server/packet_dump.h"
#include "api/server/trellimond_server.h"
%}

%nodefaultctor API::PacketDump;
%nodefaultdtor API::PacketDump;

namespace API {

class PacketDump : public AbstractObject {
 public:
  API::TrellimondServer* ServerGet();
  void Start(std::string const& file_name);
  void Stop();
  std::string FilterGet() const;
  void FilterSet(std::string const& filter);
  int32_t SnapshotLengthGet() const;
  void SnapshotLengthSet(int32_t length);
  std::string FileNameGet() const;
};

}  // namespace API

// The file size publishes the running download's count as the kept size,
// which the API does through a non-const dump; scripts see a const getter.
%extend API::PacketDump {
  int64_t FileSizeGet() const {
    return const_cast<API::PacketDump*>($self)->FileSizeGet();
  }
}
