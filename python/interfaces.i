// The test interface (TrellimondInterface): one traffic attachment point of
// a server, on which ports and packet dumps are created and destroyed.

%{
#include "api/server/packet_dump.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
%}

%nodefaultctor API::TrellimondInterface;
%nodefaultdtor API::TrellimondInterface;

namespace API {

class TrellimondInterface : public AbstractObject {
 public:
  PhysicalInterface* GetPhysicalInterface();
  std::string NameGet() const;
  int64_t SpeedGet() const;
  int PortIdGet() const;
  size_t PortCountGet() const;
  std::vector<API::TrellimondPort*> PortGet();
  TrellimondPort* PortCreate();
  void PortDestroy(TrellimondPort& removed);
  PacketDump* PacketDumpCreate();
  void PacketDumpDestroy(PacketDump& removed);
  int64_t SwitchIdGet() const;
};

}  // namespace API
