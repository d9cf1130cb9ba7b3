/*
 * Writes one HTTP/1.1 request to the loopback address and waits for the whole reply on the calling
 * thread, using Asio and Beast calls that throw on error.
 */
#include "tests/support/fake_backend/http_test_client.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace cantivale::fake_backend {

HttpReply SendHttp(std::uint16_t port, std::string_view verb, std::string_view target, std::string_view body,
                   std::string_view authorization) {
  namespace http = boost::beast::http;
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), port});

  http::request<http::string_body> request(http::string_to_verb(verb), target, 11);
  request.set(http::field::host, "127.0.0.1");
  if (!authorization.empty()) request.set(http::field::authorization, authorization);
  if (!body.empty()) request.set(http::field::content_type, "application/json; charset=utf-8");
  request.body() = body;
  // Fills in Content-Length, so it must come after the body is set.
  request.prepare_payload();
  http::write(socket, request);

  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  // There is no time limit, so a request caught by a fault's Hold blocks here until another thread
  // releases it.
  http::read(socket, buffer, response);
  return HttpReply{static_cast<int>(response.result_int()), response.body()};
}

}  // namespace cantivale::fake_backend
