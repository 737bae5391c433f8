#include "catalogue/MachineFacts.h"

#include <random>

#include "catalogue/BinaryFields.h"
#include "catalogue/Catalogue.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;

std::vector<ListedMachine> SampleMachines() {
  ListedMachine pacman;
  pacman.name = "pacman";
  pacman.year = "1980";
  pacman.manufacturer = "Namco (Midway license)";
  pacman.sourceFile = "pacman/pacman.cpp";
  pacman.cloneOf = pacman.romOf = "puckman";
  pacman.status = DriverStatus::kImperfect;
  pacman.emulation = DriverStatus::kGood;
  pacman.saveState = SaveStateSupport::kSupported;
  pacman.imperfectFeatures = {"sound", "graphics"};
  pacman.players = 2;
  pacman.rotation = 90;
  pacman.roms = {{"pacman.6e", 4096, 0xc1e6ab10u}, {"nodump.1", 32, std::nullopt}};
  ListedMachine z80;
  z80.name = "z80";
  z80.isDevice = true;
  z80.runnable = false;
  ListedMachine neogeo;
  neogeo.name = "neogeo";
  neogeo.isBios = true;
  neogeo.year = "1990";
  neogeo.roms = {{"sp-s2.sp1", 131072, 0x9036d879u}};
  return {pacman, z80, neogeo};
}

TEST(MachineFacts, SurviveTheFileWithTheirRomLists) {
  ProgramHome home;
  MakeFolder(DataFolder());
  MachineFactsTable table;
  table.Assign(SampleMachines());
  EXPECT_EQ(table.RomsOf(*table.Find("neogeo")).at(0).crc, 0x9036d879u);  // kept since the build
  ASSERT_TRUE(table.Save(MachineFactsFilePath()));

  MachineFactsTable loaded;
  ASSERT_EQ(loaded.Load(MachineFactsFilePath()), MachineFactsTable::LoadResult::kLoaded);
  ASSERT_EQ(loaded.Count(), 3u);
  const auto pacman = loaded.Find("PacMan");
  ASSERT_TRUE(pacman);
  EXPECT_EQ(pacman->year, "1980");
  EXPECT_EQ(pacman->manufacturer, "Namco (Midway license)");
  EXPECT_EQ(pacman->sourceFile, "pacman/pacman.cpp");
  EXPECT_EQ(pacman->cloneOf, "puckman");
  EXPECT_EQ(StatusText(*pacman), "Imperfect: sound, graphics");
  EXPECT_EQ(pacman->saveState, SaveStateSupport::kSupported);
  EXPECT_EQ(pacman->players, 2);
  EXPECT_EQ(pacman->rotation, 90);
  const auto roms = loaded.RomsOf(*pacman);
  ASSERT_EQ(roms.size(), 2u);
  EXPECT_EQ(roms[0].name, "pacman.6e");
  EXPECT_EQ(roms[0].crc, 0xc1e6ab10u);
  EXPECT_EQ(roms[1].crc, std::nullopt);
  EXPECT_EQ(loaded.RomsOf(*loaded.Find("neogeo")).at(0).size, 131072u);
  EXPECT_TRUE(loaded.RomsOf(*loaded.Find("z80")).empty());
  EXPECT_FALSE(loaded.Find("z80")->IsGame());
  EXPECT_TRUE(loaded.Find("neogeo")->isBios);
  EXPECT_FALSE(loaded.Find("nothere"));
  // A loaded table keeps only the machines in memory; saved again, the ROM lists come from its file.
  ASSERT_TRUE(loaded.Save(DataFolder() + "again.dat"));
  EXPECT_EQ(test::ReadRawFile(DataFolder() + "again.dat"), test::ReadRawFile(MachineFactsFilePath()));

  Catalogue catalogue;
  catalogue.Assign({GameRecord{"neogeo"}, GameRecord{"pacman"}, GameRecord{"unlisted"}});
  EXPECT_EQ(loaded.ForGame(catalogue, 1)->manufacturer, "Namco (Midway license)");
  EXPECT_FALSE(loaded.ForGame(catalogue, 2));
  EXPECT_FALSE(loaded.ForGame(catalogue, 3));
}

// Records are linked to their machines by walking both name orders side by side; every record
// must get what a search of the facts by its own name finds, with names alike but for case, names
// sorting around '_' and machine names in capitals (which no search finds) among them.
TEST(MachineFacts, EveryRecordGetsTheFactsItsNameFinds) {
  std::mt19937 random(7);
  auto name = [&] {
    std::string n;
    for (size_t length = 1 + random() % 4; n.size() < length;) n.push_back("aAbB_09z"[random() % 8]);
    return n;
  };
  std::vector<ListedMachine> machines(200);
  for (auto& m : machines) m.name = name(), m.isBios = random() % 2;
  std::vector<GameRecord> records(300);
  for (auto& r : records) r.romName = name();
  MachineFactsTable table;
  table.Assign(std::move(machines));
  Catalogue catalogue;
  catalogue.Assign(std::move(records));
  catalogue.SetFacts(table);
  size_t linked = 0;
  for (size_t i = 0; i < catalogue.roms.size(); ++i) {
    const int32_t expected = table.IndexOf(catalogue.roms[i].romName);
    const auto facts = catalogue.FactsOf(i);
    ASSERT_EQ(facts.has_value(), expected >= 0) << catalogue.roms[i].romName;
    if (!facts) continue;
    EXPECT_EQ(facts->name, table.NameAt(static_cast<size_t>(expected)));
    EXPECT_EQ(catalogue.IsListed(i, false), !facts->isBios);
    ++linked;
  }
  EXPECT_GT(linked, 50u);
}

// Every cut, a count the bytes cannot hold, another version and sections that do not add up are
// refused without reading past the end, and the table keeps what it had.
TEST(MachineFacts, ADamagedFileIsRefusedWhole) {
  const std::string good = MachineFactsTable::Serialize(SampleMachines());
  ASSERT_TRUE(MachineFactsTable::Parse(good, true));
  std::vector<std::string> damaged;
  for (size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
  auto patched = [&](size_t at, std::string bytes) {
    std::string d = good;
    d.replace(at, bytes.size(), bytes);
    return d;
  };
  damaged.push_back(patched(32, std::string("\x02\0\0\0", 4)));          // another version
  damaged.push_back(patched(36, std::string("\xFF\xFF\xFF\x7F", 4)));    // two billion machines
  damaged.push_back(patched(40, std::string("\x01\0\0\0", 4)));          // machine section too short
  damaged.push_back(good + "x");                                         // bytes nobody announced
  damaged.push_back(patched(48, std::string("\xFF\xFF", 2)));            // a name longer than the file
  for (const auto& d : damaged) EXPECT_FALSE(MachineFactsTable::Parse(d, true)) << d.size();

  ProgramHome home;
  MachineFactsTable table;
  table.Assign(SampleMachines());
  test::WriteFile(MachineFactsFilePath(), good.substr(0, good.size() - 3));
  EXPECT_EQ(table.Load(MachineFactsFilePath()), MachineFactsTable::LoadResult::kDamaged);
  EXPECT_EQ(table.Count(), 3u);
}

TEST(MachineFacts, ADamagedFileIsReportedByItsPathAndLeavesNoFacts) {
  ProgramHome home;
  test::ScriptedPrompts prompts;
  MachineFactsTable table;
  table = LoadMachineFacts();  // missing: nothing to say
  EXPECT_TRUE(prompts.messages.empty());
  test::WriteFile(MachineFactsFilePath(), "Tessaron - Machine Facts\x1A garbage");
  table.Assign(SampleMachines());
  table = LoadMachineFacts();
  EXPECT_TRUE(table.Empty());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find(MachineFactsFilePath() + " is damaged"), std::string::npos);
}

}  // namespace
}  // namespace tessaron
