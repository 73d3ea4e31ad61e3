// The board through its real HTTP interface on loopback, verifying with the real game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <span>

#include "replay/JournalCodec.h"
#include "tests/server/BoardAnswers.h"
#include "tests/server/BoardProcess.h"

namespace {

using nlohmann::json;

// The golden run re-encoded after a change to its recording; still a sound file.
std::string GoldenChanged(void (*change)(journal::Recording&))
{
    const std::string golden = GoldenReplay();
    journal::Recording recording;
    std::string error;
    EXPECT_TRUE(journal::DecodeRecording(
        std::span(reinterpret_cast<const uint8_t*>(golden.data()), golden.size()), recording,
        error));
    change(recording);
    const std::vector<uint8_t> bytes = journal::EncodeRecording(recording);
    return std::string(bytes.begin(), bytes.end());
}

class UploadTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new std::string(FreshFolder("uploads"));
        std::ofstream(*folder + "/token") << "a-token-for-the-test-only\n";
        std::filesystem::permissions(*folder + "/token", std::filesystem::perms::owner_read);
        board = new BoardProcess({"--database", "sqlite:" + *folder + "/board.sqlite", "--game",
                                  GameProgram(), "--workers", "2", "--uploads-per-minute", "1000",
                                  "--admin-token-file", *folder + "/token"});
    }
    static void TearDownTestSuite()
    {
        delete board;
        delete folder;
    }

    static inline std::string* folder = nullptr;
    static inline BoardProcess* board = nullptr;
};

TEST_F(UploadTest, TheGoldenRunIsVerifiedListedAndDownloadedAsSent)
{
    auto client = board->Client();
    const std::string golden = GoldenReplay();
    const httplib::Result posted = Upload(*client, " Golden ", PlayerKey(1), golden);
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->status, 201) << posted->body;
    const json run = json::parse(posted->body);
    EXPECT_EQ(run["score"], 33490);
    EXPECT_EQ(run["length"], 1);
    EXPECT_EQ(run["frames"], 3530);
    EXPECT_EQ(run["rank"], 1);
    EXPECT_EQ(run["ranked"], 1) << "the places a rank is out of";

    const json top = Top(*client, 1);
    EXPECT_EQ(top["ranked"], 1);
    ASSERT_EQ(top["runs"].size(), 1u);
    EXPECT_EQ(top["runs"][0]["name"], "Golden");
    EXPECT_EQ(top["runs"][0]["score"], 33490);
    EXPECT_EQ(top["runs"][0]["id"], run["id"]);
    EXPECT_TRUE(Top(*client, 5)["runs"].empty());
    EXPECT_EQ(Top(*client, 5)["ranked"], 0);

    const std::string id = std::to_string(run["id"].get<int64_t>());
    const httplib::Result file = client->Get(("/runs/" + id + ".krp").c_str());
    ASSERT_TRUE(file && file->status == 200);
    EXPECT_EQ(file->body, golden);
    const httplib::Result one = client->Get(("/api/runs/" + id).c_str());
    ASSERT_TRUE(one && one->status == 200);
    EXPECT_EQ(json::parse(one->body)["name"], "Golden");
}

// Every way an upload is refused, each with its status and its sentence, and none of them
// leaves anything on the board (the golden run, stored by the test above, stays the only one).
TEST_F(UploadTest, RefusedUploadsGetTheirStatusAndSentenceAndStoreNothing)
{
    auto client = board->Client();
    const std::string golden = GoldenReplay();
    if (Upload(*client, "Golden", PlayerKey(1), golden)->status == 201)
        GTEST_SKIP() << "runs only after the golden run is on the board";
    std::string flipped = golden;
    flipped[flipped.size() / 2] ^= 0x40;
    std::string random(3000, '\0');
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string otherArchive =
        GoldenChanged([](journal::Recording& r) { r.header.archiveChecksum ^= 1; });
    const std::string otherPicture =
        GoldenChanged([](journal::Recording& r) { r.checksums[3] ^= 1; });

    struct Row {
        const char* what;
        std::string name, key, body;
        int status;
        const char* sentence;  // a part of it
    };
    const std::string key = PlayerKey(2);
    const Row rows[] = {
        {"cut short", "Cut", key, golden.substr(0, golden.size() - 9), 400, "not a replay"},
        {"a flipped byte", "Flip", key, flipped, 400, "damaged"},
        {"random bytes", "Random", key, random, 400, "not a replay"},
        {"empty", "Empty", key, "", 400, "not a replay"},
        {"65 KiB", "Big", key, std::string(65 * 1024, 'K'), 413, "64 KiB"},
        {"another archive", "Other", key, otherArchive, 422,
         "verify: recorded with other game pictures"},
        {"a picture that differs", "Differs", key, otherPicture, 422, "differs at frame 240"},
        {"the same file twice", "Golden", PlayerKey(1), golden, 409, "already on the board"},
        {"the same file, another name", "Again", key, golden, 409, "already on the board"},
        {"an empty name", "", key, otherPicture, 400, "A name is 1 to 16"},
        {"a name of spaces", "   ", key, otherPicture, 400, "A name is 1 to 16"},
        {"17 characters", "ABCDEFGHIJKLMNOPQ", key, otherPicture, 400, "A name is 1 to 16"},
        {"a control character", "Tab\tName", key, otherPicture, 400, "A name is 1 to 16"},
        {"a script", "<script>", key, otherPicture, 400, "A name is 1 to 16"},
        {"no key", "Nokey", "", otherPicture, 400, "X-Player-Key"},
        {"a short key", "Short", key.substr(1), otherPicture, 400, "X-Player-Key"},
        {"a stolen name", "Golden", key, otherPicture, 403, "belongs to another player"},
    };
    for (const Row& row : rows) {
        const httplib::Result result = Upload(*client, row.name, row.key, row.body);
        ASSERT_TRUE(result) << row.what;
        EXPECT_EQ(result->status, row.status) << row.what << ": " << result->body;
        EXPECT_NE(ErrorOf(result).find(row.sentence), std::string::npos)
            << row.what << ": " << ErrorOf(result);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << row.what;
    }
    const json top = Top(*client, 1);
    ASSERT_EQ(top["runs"].size(), 1u);
    EXPECT_EQ(top["runs"][0]["name"], "Golden");
}

TEST_F(UploadTest, RemovalNeedsTheAdminToken)
{
    auto client = board->Client();
    const json top = Top(*client, 1);
    ASSERT_FALSE(top["runs"].empty()) << "runs only after the golden run is on the board";
    const std::string path = "/api/runs/" + std::to_string(top["runs"][0]["id"].get<int64_t>());

    const struct {
        const char* what;
        httplib::Headers headers;
    } refused[] = {
        {"no token", {}},
        {"a wrong token", {{"Authorization", "Bearer a-token-for-the-test-onlx"}}},
        {"the token cut short", {{"Authorization", "Bearer a-token-for-the-test"}}},
        {"the token without Bearer", {{"Authorization", "a-token-for-the-test-only"}}},
    };
    for (const auto& row : refused) {
        const httplib::Result result = client->Delete(path.c_str(), row.headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401) << row.what;
        EXPECT_NE(ErrorOf(result).find("admin token"), std::string::npos) << row.what;
    }
    ASSERT_EQ(Top(*client, 1)["runs"].size(), 1u);

    const httplib::Headers token = {{"Authorization", "Bearer a-token-for-the-test-only"}};
    const httplib::Result removed = client->Delete(path.c_str(), token);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->status, 204);
    EXPECT_TRUE(Top(*client, 1)["runs"].empty());
    EXPECT_EQ(client->Delete(path.c_str(), token)->status, 404);
    EXPECT_EQ(client->Get(path.c_str())->status, 404);
    // Once removed, the same file may come back.
    EXPECT_EQ(Upload(*client, "Golden", PlayerKey(1), GoldenReplay())->status, 201);
}

TEST_F(UploadTest, TheListingTakesOnlyALengthOf1Or5AndALimitUpTo100)
{
    auto client = board->Client();
    const struct {
        const char* query;
        int status;
    } rows[] = {
        {"length=1", 200},          {"length=5&limit=100", 200},
        {"length=1&limit=1", 200},  {"", 400},
        {"length=3", 400},          {"length=5x", 400},
        {"length=1&limit=0", 400},  {"length=1&limit=101", 400},
        {"length=1&limit=-1", 400},
    };
    for (const auto& row : rows) {
        const httplib::Result result = client->Get((std::string("/api/top?") + row.query).c_str());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, row.status) << row.query << ": " << result->body;
        const json body = json::parse(result->body, nullptr, false);
        EXPECT_EQ(body.contains("runs"), row.status == 200) << row.query;
        EXPECT_EQ(body.contains("error"), row.status != 200) << row.query;
    }
    for (const char* path : {"/api/runs/0", "/api/runs/x", "/runs/123456.krp", "/nothing/here"})
        EXPECT_EQ(client->Get(path)->status, 404) << path;
}

}  // namespace
