#pragma once
// Where the settings window puts its option controls, and which it offers, for the option table in
// use. A DOS-era table keeps the window DOS-era MAME users know: six pages, every control. A table
// made for current MAME (its [window] section says "layout=current") gets pages after current
// MAME's option groups and offers only the controls and list entries that give MAME a switch, so
// nothing on screen is a setting that silently does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "settings/OptionModel.h"

namespace tessaron {

struct LayoutPage {
  std::string caption;
  std::string helpKey;  // the key of its help line
};

// An option control on a page, in pixels on that page.
struct PlacedControl {
  std::string name;
  int page = 0;  // index into Pages()
  int x = 0, y = 0, width = 0;
  std::string caption;  // check boxes
};

// A list entry the window offers: the position stored for it and the text shown.
struct OfferedEntry {
  int position = 0;
  std::string label;
};

class SettingsLayout {
 public:
  explicit SettingsLayout(std::string tablePath = OptionTablePath());

  bool ForCurrentMame() const { return current_; }
  const std::vector<LayoutPage>& Pages() const { return pages_; }
  const std::vector<PlacedControl>& Places() const { return places_; }
  bool Placed(std::string_view name) const;
  // The page that shows the screen preview (with the centre arrows when those are placed); -1 for none.
  int PreviewPage() const { return previewPage_; }

  // The entries a list offers, in position order. For current MAME: one entry per switch the table
  // gives for the list, and one that gives nothing when any position does.
  std::vector<OfferedEntry> Entries(const ControlDef& list) const;
  // The index into Entries() that shows a stored position: the entry giving the same switch; -1 for none.
  int EntryShowing(const ControlDef& list, int position) const;

  // The control states a window starts from without settings or template. For current MAME a check
  // box the window offers starts clear when its tick would give MAME nothing.
  ControlStates StartingStates() const;
  // Whether ticking the box gives MAME a switch, with the other controls as they are.
  bool TickGivesSwitch(const ControlDef& box, const ControlStates& states) const;

  // The help line of a control or page button ("" for none).
  std::string HelpText(std::string_view key) const;

 private:
  bool Listed(std::string_view name) const;
  std::string SwitchOf(const ControlDef& list, int position) const;
  void PlaceClassic();
  void PlaceCurrent();

  std::string table_;
  bool current_ = false;
  std::vector<std::string> listed_;
  std::vector<LayoutPage> pages_;
  std::vector<PlacedControl> places_;
  int previewPage_ = -1;
};

}  // namespace tessaron
