/*
 * Tests the libzip-based helpers. IsZipArchive recognises a zip by its content, TestZipArchive
 * reads every member and fails on damaged data, and ListZipArchive gives the member names in
 * stored order. An optional callback supplies passwords for encrypted members. Archives are built
 * here uncompressed so that tests can find and corrupt particular bytes.
 */
#include "platform/Zip.h"

#include <zip.h>

#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ReadRawFile;
using test::TempDir;
using test::WriteFile;

struct Member {
  std::string name;
  std::string data;
  std::string password;  // "" = not encrypted
};

// Members are stored uncompressed so that a test can find and damage their bytes.
void MakeZip(const std::string& path, const std::vector<Member>& members, zip_uint16_t method = ZIP_EM_TRAD_PKWARE) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const auto& m : members) {
    // A last argument of 0 tells libzip not to free the buffer. The data stays owned by members,
    // which outlives zip_close, where libzip actually reads it.
    zip_source_t* src = zip_source_buffer(za, m.data.data(), m.data.size(), 0);
    const zip_int64_t i = zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_RAW);
    ASSERT_GE(i, 0);
    zip_set_file_compression(za, i, ZIP_CM_STORE, 0);
    // Encryption uses the given method, traditional PKWARE unless a test asks for AES.
    if (!m.password.empty()) ASSERT_EQ(zip_file_set_encryption(za, i, method, m.password.c_str()), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

void FlipByteOf(const std::string& path, const std::string& data) {
  std::string bytes = ReadRawFile(path);
  const size_t at = bytes.find(data);
  ASSERT_NE(at, std::string::npos);
  // Flips bit 0x20 of the middle byte of data's first occurrence. For the 36-character alphabet
  // string that is offset 18, 'S' becoming 's'. The member's header stays valid and only the CRC
  // check catches the change.
  bytes[at + data.size() / 2] ^= 0x20;
  WriteFile(path, bytes);
}

TEST(Zip, TellsZipsFromOtherFiles) {
  TempDir dir;
  MakeZip(dir / "good.zip", {{"a.rom", "0123456789", ""}});
  WriteFile(dir / "text.zip", "not an archive at all, just text");
  WriteFile(dir / "empty.zip", "");
  const std::string folder = dir / "pong.zip";
  std::filesystem::create_directories(folder + "/inner");
  struct Row {
    std::string path;
    bool zip;
  } rows[] = {{dir / "good.zip", true}, {dir / "GOOD.ZIP", true}, {dir / "text.zip", false},
              {dir / "empty.zip", false}, {folder, false}, {dir / "missing.zip", false}, {"", false}};
  for (const auto& r : rows) EXPECT_EQ(IsZipArchive(r.path), r.zip) << r.path;
}

TEST(Zip, TestReadsEveryMemberSoACrcErrorFails) {
  TempDir dir;
  const std::string data(4000, 'x');
  const std::string other = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  MakeZip(dir / "a.zip", {{"first.rom", data, ""}, {"second.rom", other, ""}});
  EXPECT_TRUE(TestZipArchive(dir / "a.zip"));
  FlipByteOf(dir / "a.zip", other);  // the last member's data, its header intact
  EXPECT_TRUE(IsZipArchive(dir / "a.zip"));
  EXPECT_FALSE(TestZipArchive(dir / "a.zip"));
  // A cut archive is no longer a sound zip either.
  const std::string bytes = ReadRawFile(dir / "a.zip");
  // Keeping only the first half loses the end of the archive, so the test must fail.
  WriteFile(dir / "cut.zip", bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(TestZipArchive(dir / "cut.zip"));
}

TEST(Zip, ListsNamesInArchiveOrder) {
  TempDir dir;
  MakeZip(dir / "a.zip", {{"Zeta.ROM", "1", ""}, {"alpha.rom", "2", ""}, {"Sub/Mixed Case.bin", "3", ""}});
  EXPECT_EQ(ListZipArchive(dir / "a.zip"), "Zeta.ROM\r\nalpha.rom\r\nSub/Mixed Case.bin\r\n");
  MakeZip(dir / "none.zip", {});
  EXPECT_EQ(ListZipArchive(dir / "none.zip"), "");
  EXPECT_EQ(ListZipArchive(dir / "missing.zip"), "");
}

TEST(Zip, EncryptedMembersAskForThePassword) {
  // A kept archive, so that the wrong password is refused by the same check byte on every run:
  // open.rom in the clear, a.rom and b.rom encrypted with "pw".
  const std::string locked = std::string(TESSARON_FIXTURES) + "/launch-locked.zip";
  struct Row {
    const char* what;
    std::vector<std::optional<std::string>> answers;
    bool passes;
    size_t asked;
  } rows[] = {
      {"given once for both members", {"pw"}, true, 1},
      {"wrong, then right", {"nope", "pw"}, true, 2},
      {"refused: untested, not failed", {std::nullopt}, true, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    size_t asked = 0;
    std::vector<std::string> members;
    auto answers = r.answers;
    const auto ask = [&](const std::string& member) -> std::optional<std::string> {
      members.push_back(member);
      // The post-increment compares the count before this call, then indexes the answer just
      // consumed; once the answers run out, it declines.
      if (asked++ >= answers.size()) return std::nullopt;
      return answers[asked - 1];
    };
    EXPECT_EQ(TestZipArchive(locked, ask), r.passes);
    EXPECT_EQ(asked, r.asked);
    EXPECT_EQ(members.front(), "a.rom");
  }
  // With no callback, encrypted members do not fail the test.
  EXPECT_TRUE(TestZipArchive(locked));  // no one to ask
  EXPECT_EQ(ListZipArchive(locked), "open.rom\r\na.rom\r\nb.rom\r\n");
}

TEST(Zip, EncryptedMemberWithDamagedDataFailsWithTheRightPassword) {
  TempDir dir;
  const std::string secret(300, 's');
  MakeZip(dir / "locked.zip", {{"a.rom", secret, "pw"}}, ZIP_EM_AES_256);
  EXPECT_TRUE(TestZipArchive(dir / "locked.zip", [](const std::string&) { return std::optional<std::string>("pw"); }));
  std::string bytes = ReadRawFile(dir / "locked.zip");
  // Halfway through this archive lies the 300-byte AES-encrypted member, so the right password now
  // meets data that fails its check.
  bytes[bytes.size() / 2] ^= 0x01;  // inside the encrypted data
  WriteFile(dir / "locked.zip", bytes);
  EXPECT_FALSE(TestZipArchive(dir / "locked.zip", [](const std::string&) { return std::optional<std::string>("pw"); }));
}

}  // namespace
}  // namespace tessaron
