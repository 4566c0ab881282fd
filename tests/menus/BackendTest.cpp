/*
 * Checks the backend's posts against a local socket that accepts connections but sends nothing.
 * Each post runs as a coroutine driven by frames, and its outcome is read from the log, so the
 * capture has to exist before the post starts. No other machine is needed.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/core/Log.h"
#include "services/Backend.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using namespace std::chrono_literals;

// A local port that takes connections (the system completes them) and never answers.
class SilentServer {
public:
    SilentServer() {
        // Non-blocking, so that the accept in WasReached returns at once when nobody has
        // connected. The port stays 0 in the zeroed address, which lets the system choose a free
        // one; getsockname then reads it back.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Whether a client has connected (without waiting).
    bool WasReached() const {
        // Takes one waiting connection off the queue, so a second call doesn't report the same
        // client again.
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return false;
        ::close(client);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

class BackendTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
    }
    // Posts and runs frames until the answer's code is logged; the real seconds it took.
    double PostAndWait(const std::string& url, platform::LogCapture& log) {
        // The ten seconds cap the wait if no status line is ever logged.
        const auto start = std::chrono::steady_clock::now();
        Caller().StartCoroutine(Backend::Of(*engine).Post(url, R"({"message":"hello","rating":5})"));
        while (!log.Contains("Status Code: ") && std::chrono::steady_clock::now() - start < 10s) RunFrames(1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(BackendTest, APlainHttpAddressIsNeverContacted) {
    SilentServer server;
    platform::LogCapture log;
    PostAndWait("http://" + server.Address() + "/feedback", log);
    EXPECT_TRUE(log.Contains("Send the web request"));
    EXPECT_TRUE(log.Contains("Status Code: 0"));
    EXPECT_FALSE(server.WasReached()) << "nothing goes out in the clear";
}

TEST_F(BackendTest, AServerThatNeverAnswersEndsAtTheTimeoutWithCodeZero) {
    SilentServer server;
    // Set before the post. The 3 seconds allowed below leave room for slow frames, yet stay under
    // the ten-second cap.
    Backend::Of(*engine).http.timeout = 300ms;
    platform::LogCapture log;
    const double seconds = PostAndWait("https://" + server.Address() + "/storeSnapshot", log);
    EXPECT_TRUE(server.WasReached());
    EXPECT_TRUE(log.Contains("Status Code: 0"));
    EXPECT_LT(seconds, 3);
    EXPECT_FALSE(log.Contains(server.Address())) << "the address may carry a secret";
}

// Without a host the result is empty, not a partial address; with one, the scheme is https.
TEST_F(BackendTest, AddressesAreMadeOnlyOnceAHostIsSet) {
    Backend& backend = Backend::Of(*engine);
    EXPECT_EQ(backend.UrlFor("/feedback"), "");
    backend.host = "api.example.org";
    EXPECT_EQ(backend.UrlFor("/feedback"), "https://api.example.org/feedback");
}

}  // namespace
}  // namespace quendar::testing
