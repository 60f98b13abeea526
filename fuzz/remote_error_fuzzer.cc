// A remote error on its way to the caller: the record of a code-101 reply
// read by buildRemoteError inside checkReplyValue, then handed to the
// connection's translator, here a server connection's remote error table,
// which raises the API exception of the most specific name it knows.
//
// Input: the record as it travels (a serialized PbMessage, well formed as
// LIST[STRING[type names, most general first], STRING[message]]). The
// harness puts it into the reply LIST[INT32[101], record] byte by byte, so
// that records that do not parse reach the reply's decoder as they are.
//
// Checks, against the record as the harness reads it:
// - a reply that does not parse is refused with the decoder's error;
// - a malformed record raises a reader's error (std::bad_cast,
//   std::out_of_range) unchanged by the translator;
// - a well-formed record raises the API exception named by its most specific
//   known name, with the message as its info and the connection's host as
//   its server, or, when no name is known, a TechnicalError whose info is
//   "<most specific name> (<message>)";
// - buildRemoteError keeps the names and the message as sent;
// - nothing else escapes, and nothing crashes or hangs.

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "api/base/exception.h"
#include "api/base/remote_error_table.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/loopback_client.h"
#include "rpc/client_object.h"
#include "rpc/pb_codec.h"
#include "rpc/rpc_exception.h"

namespace {

namespace rpc = Quorvane::RPC;
using rpc::RecursiveAttribute;

// The start of LIST[INT32[101], ...]: type LIST, then list entry 0 (five
// bytes: type INT32, packed int32 field of one byte, 101), then the tag of
// list entry 1, whose length and bytes follow.
constexpr char kReplyHead[] = "\x08\x01\x12\x05\x08\x02\x1a\x01\x65\x12";

std::string wrapInReply(const uint8_t* record, size_t size) {
  std::string payload(kReplyHead, sizeof kReplyHead - 1);
  for (uint64_t v = size; ; v >>= 7) {
    if (v < 0x80) {
      payload += static_cast<char>(v);
      break;
    }
    payload += static_cast<char>((v & 0x7f) | 0x80);
  }
  payload.append(reinterpret_cast<const char*>(record), size);
  return payload;
}

// The client of a server connection: its translator is a remote error
// table with the server's entries, as a connected server installs it.
struct Connection {
  rpc::Client& client = fuzz::loopbackClient();
  API::RemoteErrorTable table{client.host()};
  Connection() {
    table.AddServerEntries();
    table.Install(client);
  }
};

// The well-formed reading of a record, if it is one.
struct Record {
  std::vector<std::string> names;
  std::string message;
};

std::optional<Record> readRecord(const RecursiveAttribute& value) {
  if (value.kind() != rpc::AttributeKind::List) return std::nullopt;
  const auto& fields = value.elements<RecursiveAttribute>();
  if (fields.size() < 2 || fields[0].kind() != rpc::AttributeKind::String ||
      fields[1].kind() != rpc::AttributeKind::String || fields[1].elements<std::string>().empty()) {
    return std::nullopt;
  }
  return Record{fields[0].elements<std::string>(), fields[1].elements<std::string>()[0]};
}

// The private name and info of the API exception that `record` must raise.
std::pair<std::string, std::string> expectedError(const API::RemoteErrorTable& table, const Record& record) {
  for (auto name = record.names.rbegin(); name != record.names.rend(); ++name) {
    if (!table.Contains(*name)) continue;
    // The client's own connection error has an API class of another name.
    return {*name == "ConnectionError" ? "TrellimondServerUnreachable" : *name, record.message};
  }
  const std::string most_specific = record.names.empty() ? std::string() : record.names.back();
  return {"TechnicalError", most_specific + " (" + record.message + ")"};
}

void checkBuiltError(const RecursiveAttribute& value, const Record& record) {
  const rpc::Exception error = rpc::buildRemoteError(value);
  fuzz::check(error.typeNames() == record.names && error.message() == record.message,
              "buildRemoteError changed the record");
  fuzz::check(std::strcmp(error.what(), record.names.empty() ? "" : record.names.back().c_str()) == 0,
              "remote error's what() is not its most specific name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Connection* const connection = new Connection();
  const std::string payload = wrapInReply(data, size);

  std::optional<RecursiveAttribute> reply;
  try {
    reply = rpc::deserializeAttribute(payload);
  } catch (const std::runtime_error&) {
  }
  std::optional<Record> record;
  if (reply) {
    const RecursiveAttribute& value = reply->elements<RecursiveAttribute>().at(1);
    record = readRecord(value);
    if (record) checkBuiltError(value, *record);
  }

  try {
    rpc::checkReplyValue(connection->client, payload);
    fuzz::fail("a code-101 reply returned a value");
  } catch (const API::Exception& e) {
    fuzz::check(record.has_value(), std::string("malformed record raised the API error ") + e.what());
    const auto [private_name, info] = expectedError(connection->table, *record);
    fuzz::check(e.MessageGet() == private_name, "raised " + e.MessageGet() + " instead of " + private_name);
    fuzz::check(e.getInfo() == info, "info '" + e.getInfo() + "' instead of '" + info + "'");
    fuzz::check(e.TypeTextGet() == connection->client.host(), "server " + e.TypeTextGet() + " not the connection's");
  } catch (const std::bad_cast& e) {
    fuzz::check(reply && !record, "a well-formed or unparsed record raised " + fuzz::describe(e));
  } catch (const std::out_of_range& e) {
    fuzz::check(reply && !record, "a well-formed or unparsed record raised " + fuzz::describe(e));
  } catch (const std::runtime_error& e) {
    fuzz::check(!reply && std::strcmp(e.what(), "Failed to deserialize message.") == 0,
                "raised " + fuzz::describe(e));
  } catch (const std::exception& e) {
    fuzz::fail("undocumented " + fuzz::describe(e));
  } catch (...) {
    fuzz::fail("something that is no std::exception");
  }
  return 0;
}
