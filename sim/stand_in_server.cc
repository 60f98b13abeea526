#include "sim/stand_in_server.h"

#include <boost/asio/post.hpp>

namespace sim {

namespace asio = boost::asio;
namespace rpc = Quorvane::RPC;

namespace {
constexpr const char* kGetCommands = "RPC.Server.GetCommands";
}  // namespace

StandInServer::StandInServer()
    : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      port_(acceptor_.local_endpoint().port()) {
  startAccept();
  thread_ = std::thread([this] { io_.run(); });
}

StandInServer::~StandInServer() {
  asio::post(io_, [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& entry : open_) {
        if (auto connection = entry.second.lock()) open.push_back(connection);
      }
    }
    for (auto& connection : open) connection->closeNow();
    io_.stop();
  });
  thread_.join();
}

void StandInServer::startAccept() {
  acceptor_.async_accept([this](const boost::system::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec) return;  // closed
    std::shared_ptr<Connection> connection;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      connection = std::make_shared<Connection>(std::move(socket), accepted_++, static_cast<Dispatcher&>(*this));
      open_[connection->number()] = connection;
    }
    changed_.notify_all();
    connection->start();
    startAccept();
  });
}

void StandInServer::handle(const std::string& command, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_[command] = std::move(handler);
}

void StandInServer::answer(const std::string& command, const rpc::RecursiveAttribute& value) {
  handle(command, [value](const Request&, Reply& reply) { reply.value(value); });
}

void StandInServer::setCommands(std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_ = std::move(names);
}

void StandInServer::setCompressReplies(bool compress) { compress_replies_ = compress; }

void StandInServer::setRecording(bool record) { recording_ = record; }

bool StandInServer::recording() const { return recording_; }

bool StandInServer::compressReplies() const { return compress_replies_; }

void StandInServer::dispatch(const Request& request, Reply& reply) {
  Handler handler;
  std::vector<std::string> commands;
  bool builtin_get_commands = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (recording_) requests_.push_back(request);
    auto found = handlers_.find(request.command);
    if (found != handlers_.end()) {
      handler = found->second;
    } else if (request.command == kGetCommands) {
      builtin_get_commands = true;
      if (commands_) {
        commands = *commands_;
      } else {
        for (const auto& entry : handlers_) commands.push_back(entry.first);
      }
    }
  }
  changed_.notify_all();
  if (handler) {
    handler(request, reply);
  } else if (builtin_get_commands) {
    reply.value(rpc::makeStringAttribute(std::move(commands)));
  } else {
    reply.error({"TechnicalError", "UnknownCommand"}, "Unknown command: " + request.command);
  }
}

void StandInServer::malformed(size_t connection, const std::string& reason) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    malformed_.push_back(reason);
  }
  changed_.notify_all();
}

void StandInServer::closed(size_t connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(connection);
  }
  changed_.notify_all();
}

std::vector<Request> StandInServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<Request> StandInServer::requestsFor(const std::string& command) const {
  std::vector<Request> out;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Request& r : requests_) {
    if (r.command == command) out.push_back(r);
  }
  return out;
}

bool StandInServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  return waitFor(timeout, [&] { return requests_.size() >= count; });
}

void StandInServer::clearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

std::vector<std::string> StandInServer::malformedInputs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return malformed_;
}

size_t StandInServer::connectionsAccepted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return accepted_;
}

size_t StandInServer::connectionsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_.size();
}

bool StandInServer::waitForConnectionsOpen(size_t count, std::chrono::milliseconds timeout) const {
  return waitFor(timeout, [&] { return open_.size() == count; });
}

void StandInServer::closeConnections() {
  asio::post(io_, [this] {
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& entry : open_) {
        if (auto connection = entry.second.lock()) open.push_back(connection);
      }
    }
    for (auto& connection : open) connection->closeNow();
  });
}

}  // namespace sim
