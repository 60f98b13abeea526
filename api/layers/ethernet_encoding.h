#ifndef TRELLIMOND_API_LAYERS_ETHERNET_ENCODING_H_
#define TRELLIMOND_API_LAYERS_ETHERNET_ENCODING_H_

// The frame encoding of an Ethernet configuration and its text forms. Each
// value is also the module constant of the same name.
//
// Thread-safety: the functions keep no state; any thread.

#include <string>

#include "api/base/type_name.h"

namespace API {

// The underlying type is fixed so that any number a caller gives can be
// held, and refused, without undefined behaviour.
enum EthernetEncoding : int {
  EthernetEncoding_SNAP = 0,
  EthernetEncoding_DIX = 1,
};

/// The name of an Ethernet encoding.
///
/// :param encoding: EthernetEncoding_SNAP (0) or EthernetEncoding_DIX (1)
/// :return: "SNAP" or "DIX"
/// :rtype: str
/// :raises RuntimeError: for a number that is no encoding
///     (InvalidEnumException)
std::string ConvertEthernetEncodingToString(EthernetEncoding encoding);

/// The Ethernet encoding that a text names, regardless of case ("dix",
/// "Snap").
///
/// :param text: the name, without blanks around it
/// :return: EthernetEncoding_DIX (1) or EthernetEncoding_SNAP (0)
/// :rtype: int
/// :raises ConfigError: for any other text (ParseEnumException
///     "EthernetEncoding: " followed by the text)
EthernetEncoding ParseEthernetEncoding(const std::string& text);

}  // namespace API

TRELLIMOND_TYPE_NAME(API::EthernetEncoding, "enum API::EthernetEncoding")

#endif  // TRELLIMOND_API_LAYERS_ETHERNET_ENCODING_H_
