#include "network/CrackURL.h"

#include "network/any_unit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orvane {
namespace {

/// What a call leaves in its variables, which held something before.
struct Cracked {
    bool result = false;
    std::u16string protocol = u"p";
    std::u16string address = u"a";
    std::int32_t port = -7;
    std::u16string objectName = u"o";

    friend bool operator==(const Cracked&, const Cracked&) = default;
    friend void PrintTo(const Cracked& cracked, std::ostream* out) {
        const auto print = [out](const std::u16string& text) {
            *out << '"' << std::string(text.begin(), text.end()) << "\" ";
        };
        *out << (cracked.result ? "true " : "false ");
        print(cracked.protocol);
        print(cracked.address);
        *out << cracked.port << ' ';
        print(cracked.objectName);
    }
};

const Cracked kUntouched{};

template <class Function>
Cracked crackedBy(Function function, WStringView url) {
    WString protocol = u"p";
    WString address = u"a";
    WString objectName = u"o";
    Cracked cracked;
    cracked.result = function(url, protocol, address, cracked.port, objectName);
    cracked.protocol = protocol.units();
    cracked.address = address.units();
    cracked.objectName = objectName.units();
    return cracked;
}

Cracked cracked(WStringView url) {
    return crackedBy(CrackURL, url);
}

Cracked crackedFTP(WStringView url) {
    return crackedBy(CrackFTPURL, url);
}

TEST(CrackURLTest, AHostAloneHasPort80AndTheRoot) {
    EXPECT_EQ(cracked(u"http://host"), (Cracked{true, u"http://", u"host", 80, u"/"}));
}

TEST(CrackURLTest, TakesHostPortAndQueryApart) {
    EXPECT_EQ(cracked(u"http://host:8080/a/b?c=d"),
              (Cracked{true, u"http://", u"host", 8080, u"/a/b?c=d"}));
}

TEST(CrackURLTest, APortThatIsNoneStaysInTheAddressOfAURLThatEndsThere) {
    EXPECT_EQ(cracked(u"http://host:x"), (Cracked{false, u"http://", u"host:x", -7, u"/"}));
}

TEST(CrackURLTest, APortThatIsNoneIsOffTheAddressOfAURLThatGoesOn) {
    EXPECT_EQ(cracked(u"http://host:x/"), (Cracked{false, u"http://", u"host", -7, u"/"}));
}

TEST(CrackURLTest, AProtocolAloneIsRefused) {
    EXPECT_EQ(cracked(u"http://"), (Cracked{false, u"http://", u"", 80, u"/"}));
    EXPECT_EQ(cracked(u"http:"), (Cracked{false, u"http:", u"", 80, u"/"}));
}

// Every slash behind the protocol belongs to it, so nothing but a port leaves an address empty.
TEST(CrackURLTest, TakesAnyNumberOfSlashes) {
    EXPECT_EQ(cracked(u"http:///x"), (Cracked{true, u"http:///", u"x", 80, u"/"}));
    EXPECT_EQ(cracked(u"http:host/x"), (Cracked{true, u"http:", u"host", 80, u"/x"}));
    EXPECT_EQ(cracked(u"http:///////"), (Cracked{false, u"http:///////", u"", 80, u"/"}));
}

TEST(CrackURLTest, AnEmptyAddressIsAcceptedWithAnObject) {
    EXPECT_EQ(cracked(u"http://:81/x"), (Cracked{true, u"http://", u"", 81, u"/x"}));
    EXPECT_EQ(cracked(u"http://:81"), (Cracked{false, u"http://", u"", 81, u"/"}));
}

TEST(CrackURLTest, AURLWithoutAProtocolIsRefusedAndTouchesNothing) {
    EXPECT_EQ(cracked(u"host/path"), kUntouched);
    EXPECT_EQ(cracked(u":x"), kUntouched);
    EXPECT_EQ(cracked(u""), kUntouched);
    EXPECT_EQ(cracked(WStringView()), kUntouched);
    EXPECT_EQ(cracked(u":"), kUntouched);
}

TEST(CrackURLTest, ThePortIs80WhateverTheProtocol) {
    EXPECT_EQ(cracked(u"https://host/"), (Cracked{true, u"https://", u"host", 80, u"/"}));
    EXPECT_EQ(cracked(u"ftp://host"), (Cracked{true, u"ftp://", u"host", 80, u"/"}));
}

TEST(CrackURLTest, AUserNameIsNotUnderstood) {
    EXPECT_EQ(cracked(u"http://user:secret@host/x"),
              (Cracked{false, u"http://", u"user", -7, u"/x"}));
    EXPECT_EQ(cracked(u"http://user@host/x"), (Cracked{true, u"http://", u"user@host", 80, u"/x"}));
}

TEST(CrackURLTest, AHostWithAPortIsAProtocolWhenNoneIsThere) {
    EXPECT_EQ(cracked(u"host:21/x"), (Cracked{true, u"host:", u"21", 80, u"/x"}));
}

TEST(CrackURLTest, ThePortIsAnyTextThatConvertsToALong) {
    const auto portOf = [](const std::u16string& text) {
        const Cracked last = cracked(u"http://host:" + text);
        const Cracked further = cracked(u"http://host:" + text + u"/");
        EXPECT_TRUE(last.result && further.result);
        EXPECT_EQ(last.port, further.port);
        EXPECT_EQ(last.address, u"host");
        EXPECT_EQ(further.address, u"host");
        return last.port;
    };
    EXPECT_EQ(portOf(u" 8080"), 8080);
    EXPECT_EQ(portOf(u" 8080 "), 8080);
    EXPECT_EQ(portOf(u"8e3"), 8000);
    EXPECT_EQ(portOf(u"8.5"), 8);
    EXPECT_EQ(portOf(u"9.5"), 10);
    EXPECT_EQ(portOf(u"-1"), -1);
    EXPECT_EQ(portOf(u"+80"), 80);
    EXPECT_EQ(portOf(u"&H1F90"), 8080);
    EXPECT_EQ(portOf(u"&o20"), 16);
    EXPECT_EQ(portOf(u"2147483647"), 2147483647);
    EXPECT_EQ(portOf(u"0"), 0);
}

TEST(CrackURLTest, APortThatConvertsToNoLongIsRefused) {
    for (const char16_t* port : {u"", u" ", u"2147483648", u"-2147483649", u"1e10", u"80x", u"0x50",
                                 u"1 2", u"\u0663", u"80\t", u"8:0", u"True"}) {
        const Cracked last = cracked(u"http://host:" + std::u16string(port));
        EXPECT_EQ(last, (Cracked{false, u"http://", u"host:" + std::u16string(port), -7, u"/"}));
        const Cracked further = cracked(u"http://host:" + std::u16string(port) + u"/y");
        EXPECT_EQ(further, (Cracked{false, u"http://", u"host", -7, u"/y"}));
    }
    EXPECT_FALSE(cracked(std::u16string(u"http://host:80\0", 15)).result) << "a NUL is no digit";
}

TEST(CrackURLTest, AQueryWithoutASlashIsPartOfTheAddress) {
    EXPECT_EQ(cracked(u"http://host?a=b"), (Cracked{true, u"http://", u"host?a=b", 80, u"/"}));
    EXPECT_EQ(cracked(u"http://host?a=b/c"), (Cracked{true, u"http://", u"host?a=b", 80, u"/c"}));
    EXPECT_EQ(cracked(u"http://host/a:b//c"), (Cracked{true, u"http://", u"host", 80, u"/a:b//c"}));
}

TEST(CrackURLTest, OnlyTheFirstColonOfTheHostCounts) {
    EXPECT_EQ(cracked(u"http://[::1]:80/"), (Cracked{false, u"http://", u"[", -7, u"/"}));
}

TEST(CrackURLTest, OtherUnitsAreTextLikeAnyOther) {
    const std::u16string host{u'h', 0, 0xD800, u'\\', 0x043F};
    EXPECT_EQ(cracked(u"http://" + host + u":1/\xDC00"),
              (Cracked{true, u"http://", host, 1, u"/\xDC00"}));
}

TEST(CrackURLTest, PutsTheURLTogetherAgainWhateverItHolds) {
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        const std::u16string url = test::anyUnits(seed % 40, u"::://h80 ", seed);
        const Cracked parts = cracked(url);
        const std::size_t colon = url.find(u':');
        if (colon == 0 || colon == std::u16string::npos) {
            EXPECT_EQ(parts, kUntouched);
            continue;
        }
        EXPECT_TRUE(url.starts_with(parts.protocol + parts.address));
        EXPECT_TRUE(parts.objectName == u"/" || url.ends_with(parts.objectName));
    }
}

TEST(CrackURLTest, TakesAMebiOfAnything) {
    const std::u16string any = test::anyUnits(test::kMebi, u"\0\xD800\xDFFF");
    std::u16string host = any;
    std::erase_if(host, [](char16_t unit) { return unit == u'/' || unit == u':'; });
    const std::u16string slashes(test::kMebi, u'/');
    EXPECT_EQ(cracked(u"p:" + host), (Cracked{true, u"p:", host, 80, u"/"}));
    EXPECT_EQ(cracked(u"p:h/" + any), (Cracked{true, u"p:", u"h", 80, u"/" + any}));
    EXPECT_EQ(cracked(u"p:" + slashes + u"h"), (Cracked{true, u"p:" + slashes, u"h", 80, u"/"}));
    EXPECT_FALSE(cracked(u"p:h:" + host).result);
    EXPECT_EQ(cracked(u"p:h:" + std::u16string(test::kMebi, u'0') + u"80").port, 80);
}

TEST(CrackFTPURLTest, APortAtTheEndStaysInTheAddress) {
    EXPECT_EQ(crackedFTP(u"ftp://host:2121"), (Cracked{true, u"ftp://", u"host:2121", 80, u"/"}));
    EXPECT_EQ(crackedFTP(u"ftp://host:x"), (Cracked{true, u"ftp://", u"host:x", 80, u"/"}));
    EXPECT_EQ(crackedFTP(u"ftp://:21"), (Cracked{true, u"ftp://", u":21", 80, u"/"}));
}

TEST(CrackFTPURLTest, APortInFrontOfAnObjectIsTaken) {
    EXPECT_EQ(crackedFTP(u"ftp://host:2121/a"), (Cracked{true, u"ftp://", u"host", 2121, u"/a"}));
}

TEST(CrackFTPURLTest, ThePortIs80HereToo) {
    EXPECT_EQ(crackedFTP(u"ftp://host"), (Cracked{true, u"ftp://", u"host", 80, u"/"}));
    EXPECT_EQ(crackedFTP(u"ftp://host/a"), (Cracked{true, u"ftp://", u"host", 80, u"/a"}));
}

TEST(CrackFTPURLTest, RefusesWhatTheOtherFormRefuses) {
    EXPECT_EQ(crackedFTP(u"host/path"), kUntouched);
    EXPECT_EQ(crackedFTP(u":x"), kUntouched);
    EXPECT_EQ(crackedFTP(u"ftp://"), (Cracked{false, u"ftp://", u"", 80, u"/"}));
    EXPECT_EQ(crackedFTP(u"ftp://host:x/a"), (Cracked{false, u"ftp://", u"host", -7, u"/a"}));
}

TEST(CrackFTPURLTest, AnEmptyAddressIsAcceptedWithAnObject) {
    EXPECT_EQ(crackedFTP(u"ftp://:21/a"), (Cracked{true, u"ftp://", u"", 21, u"/a"}));
}

TEST(CrackFTPURLTest, AgreesWithTheOtherFormWhereverAnObjectFollows) {
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        const std::u16string url = u"x:" + test::anyUnits(seed % 20, u"::/h80 ", seed) + u"/";
        EXPECT_EQ(crackedFTP(url).objectName, cracked(url).objectName);
        if (url.find_last_not_of(u'/') == 1) continue;
        EXPECT_EQ(crackedFTP(url), cracked(url));
    }
}

}  // namespace
}  // namespace orvane
