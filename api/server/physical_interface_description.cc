#include "api/server/physical_interface_description.h"

#include <utility>

#include "api/commands/server.h"
#include "api/server/require_remote_id.h"
#include "rpc/client_object.h"
#include "rpc/records.h"

namespace API {

namespace {

using Quorvane::RPC::AttributeKind;
using Quorvane::RPC::RecursiveAttribute;

constexpr size_t kOwnIdAt = 1;
constexpr size_t kInterfaceIdsAt = 2;
constexpr std::string_view kCommand = Quorvane::RPC::commandName<Quorvane::Communication::Server::GetInterfaces>();

bool HoldsIds(const RecursiveAttribute& node) {
  return node.kind() == AttributeKind::String || node.kind() == AttributeKind::Int64;
}

// The packed form of an empty id list: an INT32 node without elements.
bool IsEmptyIdList(const RecursiveAttribute& node) {
  return node.kind() == AttributeKind::Int32 && node.elements<int>().empty();
}

PhysicalInterfaceDescription ReadDescription(const RecursiveAttribute& node, const std::string& host) {
  // Values 0 to 4 are an id record; 5 to 7 follow.
  Quorvane::Communication::IdRecord head;
  Quorvane::Communication::unpackIdRecord(node, head);
  const auto& values = node.elements<RecursiveAttribute>();
  PhysicalInterfaceDescription description;
  Quorvane::RPC::readStringAttribute(Quorvane::RPC::elementAt(values, 5), description.macAddress);
  Quorvane::RPC::readStringAttribute(Quorvane::RPC::elementAt(values, 6), description.vendorName);
  Quorvane::RPC::readStringAttribute(Quorvane::RPC::elementAt(values, 7), description.productName);
  // An id node of another kind reads as no id at all: the physical interface
  // and its test interfaces would send empty ids. Refuse the reply instead.
  if (!HoldsIds(values[kOwnIdAt])) ThrowNoUsableRemoteId(kCommand, host);
  if (!HoldsIds(values[kInterfaceIdsAt]) && !IsEmptyIdList(values[kInterfaceIdsAt])) {
    ThrowNoUsableRemoteId(kCommand, host);
  }
  description.otherId = std::move(head.firstId);
  description.id = std::move(head.secondId);
  description.interfaceIds = std::move(head.ids);
  description.type = std::move(head.firstText);
  description.linkStatus = std::move(head.secondText);
  return description;
}

}  // namespace

std::vector<PhysicalInterfaceDescription> CheckReplyPhysicalInterfaceDescriptions(const Quorvane::RPC::Client& client,
                                                                                  const std::string& payload) {
  const RecursiveAttribute value = Quorvane::RPC::checkReplyValue(client, payload);
  std::vector<PhysicalInterfaceDescription> descriptions;
  for (const RecursiveAttribute& record : value.elements<RecursiveAttribute>()) {
    descriptions.push_back(ReadDescription(record, client.host()));
  }
  return descriptions;
}

}  // namespace API
