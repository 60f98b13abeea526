#ifndef TRELLIMOND_API_BASE_CAPABILITY_H_
#define TRELLIMOND_API_BASE_CAPABILITY_H_

// One feature that a server supports for a port (or a device), as scripts
// see it: name, description, the version that introduced it, and its typed
// value as a CapabilityValue child. Built locally from a capability record
// that its creator keeps; it stands for no remote object and sends no
// command. Its object name is "Capability".
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/capability_value.h"
#include "api/base/child_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/capability.h"

namespace API {
class Capability;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Capability, "class API::Capability")

namespace API {

/// One feature that a server supports for a port, with its typed value. A
/// port builds its capabilities from what its server reports
/// (TrellimondPort.CapabilityListGet) and owns them; scripts only borrow
/// them. Reading one sends nothing.
class Capability : public AbstractObject, public proxy::Proxiable<Capability> {
  TRELLIMOND_OBJECT_TYPE(Capability)

 public:
  // A capability of `parent` for `record`, which stays owned by the creator
  // and must outlive this object. The value child (type Boolean, Integer or
  // String with the record's value) is created and initialised here.
  Capability(MetaData* parent, const Quorvane::Communication::Capability<bool>& record);
  Capability(MetaData* parent, const Quorvane::Communication::Capability<int64_t>& record);
  Capability(MetaData* parent, const Quorvane::Communication::Capability<std::string>& record);
  ~Capability() noexcept(false) override;

  /// The capability's name, by which TrellimondPort.CapabilityGetByName
  /// finds it.
  ///
  /// :return: the name ("IPv4"); "Unknown" for the server's id 0 and
  ///     "UNKNOWN" for an id this library does not know
  /// :rtype: str
  std::string NameGet() const;
  /// What the capability means, as the server describes it.
  ///
  /// :return: the description
  /// :rtype: str
  std::string CapabilityDescriptionGet() const;
  /// The server version that introduced the capability.
  ///
  /// :return: the version ("2.0.0")
  /// :rtype: str
  std::string VersionAddedGet() const;
  /// The capability's value. (In C++ it throws std::runtime_error "value
  /// not set." while the capability is being finalised, which no script
  /// sees.)
  ///
  /// :return: the value, owned by this capability (borrowed)
  /// :rtype: CapabilityValue
  CapabilityValue* ValueGet() const;

 protected:
  // Registers "Name", "Description" and "Version Added"; returns true.
  bool Initialize() override;
  // Releases the value child, which is finalised and deleted; returns true.
  bool Finalize() override;

 private:
  const Quorvane::Communication::BaseCapability* record_;
  ChildObject<CapabilityValue> value_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_CAPABILITY_H_
