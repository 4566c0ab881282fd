/*
 * Checks how the HTTP client reports requests that cannot succeed: each case expects no response
 * and an error text that tells the kind of failure. Some URLs are refused for their scheme and
 * others for their shape. The last test sends a well-formed request to a loopback port without a
 * listener, so no case needs a server that answers.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;

// A port on 127.0.0.1 that was free a moment ago and has nobody listening on it.
int UnusedLocalPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one; getsockname then writes the choice back in
    // network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(HttpClientTest, RefusesEveryUrlThatIsNotHttps) {
    const HttpClient client;
    for (const char* url : {"http://127.0.0.1:1/", "HTTP://example.invalid/", "ftp://example.invalid/file",
                            "file:///etc/passwd", "gopher://example.invalid/"}) {
        const HttpResult result = client.Post(url, "{}");
        EXPECT_FALSE(result.response) << url;
        EXPECT_NE(result.error.find("only https://"), std::string::npos) << url << ": " << result.error;
    }
}

TEST(HttpClientTest, BadUrlIsAClearError) {
    const HttpClient client;
    for (const char* url : {"", "example.invalid/path", "https://", "https://exa mple.invalid/", "https://[::1/"}) {
        const HttpResult result = client.Post(url, "{}");
        EXPECT_FALSE(result.response) << url;
        EXPECT_NE(result.error.find("bad URL"), std::string::npos) << url << ": " << result.error;
    }
}

TEST(HttpClientTest, NothingListeningFailsCleanlyWithinTheTimeout) {
    const HttpClient client(HttpOptions{2000ms});
    const std::string url = "https://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/scores";
    const auto start = std::chrono::steady_clock::now();
    const HttpResult result = client.Post(url, "{\"score\":1}");
    // Leaves one second of slack over the 2000 ms given to the client.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.error.find("HTTP POST failed"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace platform
