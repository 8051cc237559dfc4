#include "platform/system/Addresses.h"

#include <gtest/gtest.h>

TEST(AddressesTest, LoopbackIsLocalhostAndTheLoopbackAddressesOverHttp)
{
    const std::pair<const char *, bool> cases[] = {
        {"http://localhost:8080/api", true},
        {"http://LOCALHOST/", true},
        {"http://127.0.0.1/", true},
        {"http://127.5.6.7:9/", true},
        {"http://127.1/", true},
        {"https://127.0.0.1/secure", true},
        {"http://[::1]:8080/", true},
        {"http://[::ffff:127.0.0.1]/", true},
        {"http://[::ffff:127.9.8.7]/", true},
        {"http://128.0.0.1/", false},
        {"http://126.255.255.255/", false},
        {"http://0.0.0.0/", false},
        {"http://[::2]/", false},
        {"http://[::ffff:128.0.0.1]/", false},
        {"http://[::127.0.0.1]/", false},
        {"http://example.org/", false},
        {"http://localhost.example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"ftp://127.0.0.1/", false},
        {"ws://localhost/", false},
        {"file:///tmp/x", false},
        {"", false},
    };
    for (const auto &[address, loopback] : cases)
        EXPECT_EQ(addresses::isLoopback(QUrl(address)), loopback) << address;
}
