/*
 * Each setter stores one text in a RemoteException field and then recomposes fullText from the
 * private name and info, so what() reflects every change.
 */
#include "api/base/exception.h"

#include "api/base/exception_message_catalogue.h"

namespace API {

Exception::Exception() : RemoteException(kDefaultServer, std::string()) {}

void Exception::setServer(const std::string& host) {
  typeText = host;
  ComposeMessage();
}

void Exception::setPublicName(const std::string& name) {
  public_name_ = name;
  message = name;
  ComposeMessage();
}

void Exception::setPrivateName(const std::string& name) {
  message = name;
  ComposeMessage();
}

void Exception::setInfo(const std::string& info) {
  details = info;
  ComposeMessage();
}

void Exception::ComposeMessage() { fullText = FormatExceptionMessage(message, details); }

}  // namespace API
