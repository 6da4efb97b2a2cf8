/*
 * Checks which addresses may be opened and what openUrl does with them. The launcher set by the
 * fixture records the argument vector and returns launcherWorks, so no program starts and a test
 * can choose success or failure. Launcher, launching switch and the list of requested addresses
 * are static and outlive a test, hence the resets before and after.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::UrlOpener;

namespace {

struct UrlCase {
    const char* url;
    bool openable;
};

void PrintTo(const UrlCase& value, std::ostream* out) {
    *out << '"' << value.url << '"';
}

class UrlOpenerCaseTest : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenerCaseTest, OnlyPlainWebAddressesAreOpenable) {
    EXPECT_EQ(UrlOpener::isOpenableUrl(GetParam().url), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(Urls, UrlOpenerCaseTest,
                         testing::Values(UrlCase{"https://example.org/bastelbogen/zug.pdf", true},
                                         UrlCase{"http://example.org", true},
                                         UrlCase{"HTTPS://EXAMPLE.ORG/a?b=c&d=%20", true},
                                         UrlCase{"file:///etc/passwd", false},
                                         UrlCase{"/home/user/file.pdf", false}, UrlCase{"--help", false},
                                         UrlCase{"javascript:alert(1)", false}, UrlCase{"https://", false},
                                         UrlCase{"https:///path", false},
                                         UrlCase{"https://example.org/a b", false},
                                         UrlCase{"https://example.org/\n--x", false}, UrlCase{"", false}));

class UrlOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        UrlOpener::clearRequestedUrls();
        UrlOpener::setLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return launcherWorks;
        });
    }
    void TearDown() override {
        // The launcher captures this fixture, so it has to go before the fixture is destroyed.
        UrlOpener::setLauncher(nullptr);
        UrlOpener::setLaunching(true);
        UrlOpener::clearRequestedUrls();
    }

    std::vector<std::vector<std::string>> launched;
    bool launcherWorks = true;
};

TEST_F(UrlOpenerTest, PassesTheAddressAsOneArgumentOfTheOpener) {
    // A shell would act on ; | and $( ). The expected vector has two elements, with the address
    // whole in the second.
    const std::string url = "https://example.org/a;b|c$(d)";
    EXPECT_TRUE(UrlOpener::openUrl(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(UrlOpener::getRequestedUrls(), (std::vector<std::string>{url}));
}

TEST_F(UrlOpenerTest, RefusedAddressStartsNothingAndSaysSo) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(UrlOpener::openUrl("file:///etc/passwd"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("file:///etc/passwd"), std::string::npos);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(UrlOpener::getRequestedUrls().empty());
}

TEST_F(UrlOpenerTest, WithoutLaunchingTheAddressIsOnlyRecorded) {
    // With launching off the call still succeeds and records the address, so true doesn't mean a
    // program was started.
    UrlOpener::setLaunching(false);
    EXPECT_TRUE(UrlOpener::openUrl("https://example.org"));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(UrlOpener::getRequestedUrls().size(), 1u);
}

TEST_F(UrlOpenerTest, OpenerThatCannotStartIsReported) {
    launcherWorks = false;
    // Captured to check that a failed start leaves a message, whatever its wording.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(UrlOpener::openUrl("https://example.org"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

} // namespace
