/*
 * Writes an object's name, its attributes' values and, recursively, its children as indented plain
 * text, turning each getter's exception into a readable value instead of letting it end the print.
 */
#include "api/base/meta_data_plain_text_printer.h"

#include <exception>

#include "api/base/exception.h"
#include "api/base/exception_message_catalogue.h"
#include "api/base/private_exceptions.h"
#include "rpc/rpc_exception.h"

namespace API {

std::string MetaDataPlainTextPrinter::ValueText(const MetaData::AttributeGetter& getter) {
  try {
    std::string text = getter();
    return text.empty() ? "(empty)" : text;
  } catch (const PrivateExceptions::CounterUnavailable&) {
    return "(unavailable)";
  } catch (const Exception& error) {
    // The private name is kept as the RemoteException message.
    return "(Error: " + FormatExceptionMessage(error.MessageGet(), error.getInfo()) + ")";
  } catch (const Quorvane::RPC::Exception& error) {
    // Also the remote error classes (Quorvane::Communication::Exception).
    const auto& names = error.typeNames();
    // The last type name is taken as the most specific; the empty check keeps back() off an empty
    // list.
    const std::string key = names.empty() ? std::string() : names.back();
    return "(Error: " + FormatExceptionMessage(key, error.message()) + ")";
  } catch (const std::exception& error) {
    return "(Caught exception: " + std::string(error.what()) + ")";
  }
}

void MetaDataPlainTextPrinter::print(std::ostream& out) {
  out << indentation_ << object_->MetaNameGet() << ": {\n";
  for (const auto& [name, getter] : object_->MetaAttributesGet()) {
    const std::string value = ValueText(getter);
    out << indentation_ << indentation_step_ << name << ": " << value << "\n";
  }
  // By index: a getter that adds or releases children cannot invalidate
  // the walk.
  const auto& children = object_->MetaChildrenGet();
  for (size_t i = 0; i < children.size(); ++i) {
    // Each child is printed, recursively, by its own printer built with depth_ + 1, before this
    // object's closing brace.
    MetaDataPlainTextPrinter(children[i], depth_ + 1).print(out);
  }
  out << indentation_ << "}\n";
}

}  // namespace API
