/*
 * Reads and builds the small integer-pair and id-record lists on top of the attribute readers,
 * with readPair as the common path of both pair readers. Each reader fills a local value and
 * assigns it to `out` only after every element has been read, so a throw leaves `out` as it was.
 */
#include "rpc/records.h"

namespace Quorvane {
namespace Communication {
namespace {

IntPair readPair(const RPC::RecursiveAttribute& node) {
  const auto& elements = node.elements<RPC::RecursiveAttribute>();
  IntPair pair;
  RPC::elementAt(elements, 1);  // both elements must be there before either is read
  RPC::readIntAttribute(elements[0], pair.first);
  RPC::readIntAttribute(elements[1], pair.second);
  return pair;
}

}  // namespace

void unpackIntPair(const RPC::RecursiveAttribute& node, IntPair& out) { out = readPair(node); }

void unpackFlagAndInt(const RPC::RecursiveAttribute& node, IntPair& out) {
  const IntPair pair = readPair(node);
  // A first element such as 2 is read without error but the pair is then dropped silently.
  if (pair.first == 0 || pair.first == 1) out = pair;
}

RPC::RecursiveAttribute packIntPair(const IntPair& pair) {
  std::vector<RPC::RecursiveAttribute> elements;
  // Element 0 is pair.second: packIntPair({3, 7}) gives LIST[INT32[7], INT32[3]], which
  // unpackIntPair reads back as (7, 3).
  elements.push_back(RPC::makeIntAttribute(RPC::makeIntAttributeVector(pair.second)));
  elements.push_back(RPC::makeIntAttribute(RPC::makeIntAttributeVector(pair.first)));
  return RPC::makeListAttribute(std::move(elements));
}

void unpackIdRecord(const RPC::RecursiveAttribute& node, IdRecord& out) {
  const auto& elements = node.elements<RPC::RecursiveAttribute>();
  RPC::elementAt(elements, 4);  // all five must be there before any is read
  IdRecord record;
  record.firstId = RPC::unpackRemoteId(elements[0]);
  record.secondId = RPC::unpackRemoteId(elements[1]);
  RPC::unpackRemoteIds(elements[2], record.ids);
  RPC::readStringAttribute(elements[3], record.firstText);
  RPC::readStringAttribute(elements[4], record.secondText);
  out = std::move(record);
}

}  // namespace Communication
}  // namespace Quorvane
