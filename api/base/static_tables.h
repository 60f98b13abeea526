#ifndef TRELLIMOND_API_BASE_STATIC_TABLES_H_
#define TRELLIMOND_API_BASE_STATIC_TABLES_H_

// Constant texts and compiled patterns that the API sets up at load and
// never changes. The capability name and description tables are the RPC
// library's (Quorvane::Communication::capabilityNames() and
// capabilityDescriptions() of rpc/capability.h).
//
// Everything here outlives the root object's finalisation at process exit:
// the texts are compile-time constants and the patterns are never destroyed.
//
// Thread-safety: immutable; may be read from any thread.

#include <array>
#include <string_view>

namespace Quorvane {
class Regex;
}  // namespace Quorvane

namespace API {

// The version the API reports (the root's APIVersionGet).
inline constexpr std::string_view apiVersion = "2.21.0";

// The part of a message format that an empty info text removes.
inline constexpr std::string_view infoPlaceholder = ": %s";

// Frame-tag type names, indexed by tag type: 0 time stamp, 1 sequence number.
inline constexpr std::array<std::string_view, 2> kTagTypeNames = {"TimeStamp", "SequenceNumber"};

// Time-stamp tag format names, indexed by format.
inline constexpr std::array<std::string_view, 3> kTimeStampFormatNames = {
    "TimeStamp-Microseconds", "TimeStamp-Microseconds_CRC", "TimeStamp-10Nanoseconds"};

// Sequence-number tag format names, indexed by format.
inline constexpr std::array<std::string_view, 2> kSequenceNumberFormatNames = {"SequenceNumber-0",
                                                                               "SequenceNumber-0_CRC"};

// Multicast source-filter mode names: 0 exclude, 1 include.
inline constexpr std::array<std::string_view, 2> kMulticastSourceFilterNames = {"exclude", "include"};

// Retransmission policy names, indexed by RetransmissionPolicy.
inline constexpr std::array<std::string_view, 3> kRetransmissionPolicyNames = {"Unknown", "RfcSuggested",
                                                                               "FixedTiming"};

// The IGMP and MLD versions as scripts write them.
inline constexpr std::array<std::string_view, 3> kIgmpVersionTexts = {"1", "2", "3"};
inline constexpr std::array<std::string_view, 2> kMldVersionTexts = {"1", "2"};

// "a.b.c.d/p": four decimal bytes 0 to 255 without leading zeros (a single 0
// is allowed) and a prefix length of one digit or of two digits 00 to 32.
// Sub-expressions 1 to 4 are the bytes, 5 the prefix length.
const Quorvane::Regex& ipv4WithPrefixRegex();

// "address/p": hexadecimal digits, colons and dots (possibly none), "/",
// decimal digits. Sub-expression 1 is the address text, 2 the prefix length.
const Quorvane::Regex& ipv6WithPrefixRegex();

}  // namespace API

#endif  // TRELLIMOND_API_BASE_STATIC_TABLES_H_
