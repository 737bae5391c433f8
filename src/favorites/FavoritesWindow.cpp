/*
 * Builds the skinned favorites dialog over a FavoritesEditor. FavoritesListModel shows the
 * editor's list in the list view and writes check-box clicks straight into it, and
 * FavoritesProgressBar draws the progress that the editor's long loops report through Progress().
 * Open, set switching and the all-marks actions run between Busy(true) and Busy(false), then reset
 * the model so the view rereads every row. Opening can wait for the first show so the bar is seen.
 * OK stores the marks and hides the dialog, while reject does nothing.
 */
#include "favorites/FavoritesWindow.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>

#include "catalogue/FullList.h"
#include "controls/SkinButton.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/PictureEffects.h"
#include "shell/AppLog.h"

namespace tessaron {

namespace {
constexpr const char* kTemplateFilter = "Tessaron Favorites Template (*.cft)|*.cft|All Files (*.*)|*.*|";
const QRect kBarRect(20, 342, 360, 12);
constexpr int kBrightAmount = 120;
}  // namespace

// The check list over FavoritesList: one row per game, its mark the list's.
class FavoritesListModel : public QAbstractListModel {
 public:
  explicit FavoritesListModel(FavoritesList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}
  int rowCount(const QModelIndex& parent) const override {
    // Only the root has rows; a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(list_.names.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const size_t row = static_cast<size_t>(index.row());
    if (!index.isValid() || row >= list_.names.size()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(list_.names[row]);
    if (role == Qt::CheckStateRole) return list_.checked[row] ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    // An invalid index has row -1, which the size_t cast makes huge, so this bound also rejects
    // it.
    const size_t row = static_cast<size_t>(index.row());
    if (role != Qt::CheckStateRole || row >= list_.names.size()) return false;
    // Only Qt::Checked sets the mark; unchecked and partly checked both clear it.
    list_.checked[row] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Every row is user-checkable, so the view draws a box and toggles it through setData.
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
  }
  // An empty reset tells the view that any row or mark may have changed after the list was edited
  // directly.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  FavoritesList& list_;
};

// The bar: the brightened cut of the skin over the plain one, as far as the work has come; once
// done it fades back to the plain cut.
class FavoritesProgressBar : public QWidget {
 public:
  FavoritesProgressBar(const QImage& background, QWidget* parent) : QWidget(parent) {
    setGeometry(kBarRect);
    // plain_ is the skin's cut under the bar; bright_ is the same cut brightened by kBrightAmount.
    plain_ = background.copy(kBarRect).convertToFormat(QImage::Format_RGB32);
    bright_ = Brightened(background, kBrightAmount);
    fade_.setInterval(5);
    // Each 5 ms tick lowers the brightening by 2, so a fade from 120 takes 61 ticks, about 0.3 s.
    // Below 0 the timer stops and only the plain cut is drawn.
    connect(&fade_, &QTimer::timeout, this, [this, background] {
      fadeAmount_ -= 2;
      if (fadeAmount_ < 0) {
        fade_.stop();
        fadeAmount_ = -1;
      }
      fadeImage_ = fadeAmount_ >= 0 ? Brightened(background, fadeAmount_) : QImage();
      repaint();
    });
  }

  // Redraws only when the bar's drawn width changes, so 45,000 games cost a few hundred paints.
  void SetProgress(size_t current, size_t maximum) {
    // The filled width is current / maximum of the bar's width, truncated: 1,000 of 45,000 on the
    // 360-pixel bar fills 8 pixels. A maximum of 0 counts as full.
    const int w = maximum == 0 ? width() : static_cast<int>(static_cast<double>(current) / maximum * width());
    if (w != filled_) {
      // New progress cancels any running fade, so the fill is drawn over the plain cut again.
      fade_.stop();
      fadeAmount_ = -1;
      fadeImage_ = QImage();
      filled_ = w;
      repaint();
    }
    // Reaching the maximum starts the fade even when the width did not change.
    if (current >= maximum) StartFade();
  }
  bool Fading() const { return fade_.isActive(); }
  int Filled() const { return filled_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, plain_);
    // While fading, the whole brightened image covers the plain one; otherwise only the first
    // filled_ columns of bright_ are drawn.
    if (!fadeImage_.isNull()) p.drawImage(0, 0, fadeImage_);
    else if (filled_ > 0) p.drawImage(0, 0, bright_, 0, 0, filled_, height());
  }

 private:
  static QImage Brightened(const QImage& background, int amount) {
    return ToDisplayFormat(CutShaded(background, kBarRect.x(), kBarRect.y(), kBarRect.width(),
                                                        kBarRect.height(), 1.0f, amount, 0));
  }
  void StartFade() {
    // filled_ goes back to 0, so the next load's first non-zero width repaints.
    filled_ = 0;
    fadeAmount_ = kBrightAmount;
    fadeImage_ = bright_;
    fade_.start();
  }

  QImage plain_, bright_, fadeImage_;
  QTimer fade_;
  // -1 means nothing has been drawn yet, so the first SetProgress repaints even at width 0.
  int filled_ = -1;
  int fadeAmount_ = -1;
};

FavoritesWindow::FavoritesWindow(GameSettingsStore& db, QWidget* parent)
    : SkinnedDialog("frmFavorites", kFavoritesPicture, 400, 440, parent), editor_(db) {
  AddHeader(QRect(0, 0, 400, 24));
  AddLabel("Set number:", QRect(20, 38, 80, 16));
  setNumberList = new QComboBox(this);
  setNumberList->setObjectName("cmbSetNumber");
  setNumberList->setGeometry(100, 36, 60, 22);
  // Each combo index equals its set number, which activated passes to SwitchSet.
  for (int i = 0; i < kFavoriteSetCount; ++i) setNumberList->addItem(QString::number(i));
  AddLabel("Set Name:", QRect(176, 38, 70, 16));
  setNameField = new QLineEdit(this);
  setNameField->setObjectName("txtSetName");
  setNameField->setGeometry(246, 36, 134, 22);
  AddLabel("Roms in this set:", QRect(20, 66, 200, 16));
  lstRoms = new QListView(this);
  lstRoms->setObjectName("lstRoms");
  lstRoms->setGeometry(20, 86, 360, 250);
  lstRoms->setUniformItemSizes(true);
  model_ = new FavoritesListModel(editor_.list, this);
  lstRoms->setModel(model_);
  pbr = new FavoritesProgressBar(background_, this);

  actionsButton = AddButton("Actions", QRect(20, 362, 80, 25));
  loadTemplateButton = AddButton("Load Template", QRect(106, 362, 112, 25));
  saveTemplateButton = AddButton("Save Template", QRect(224, 362, 112, 25));
  okButton = AddButton("OK", QRect(214, 398, 80, 25));
  cancelButton = AddButton("Cancel", QRect(300, 398, 80, 25));
  // Cancel is drawn disabled and greyed; together with the empty reject, OK is the only way to
  // close.
  cancelButton->SetEnabledState(false);
  ButtonLook grey = cancelButton->Look();
  grey.textColour = grey.textOverColour = 0x808080;
  cancelButton->SetLook(grey);

  actionsMenu = new QMenu(this);
  actionsMenu->addAction("Check &All", this, &FavoritesWindow::CheckAll);
  actionsMenu->addAction("&Uncheck All", this, &FavoritesWindow::UncheckAll);
  actionsMenu->addAction("&Invert All", this, &FavoritesWindow::InvertAll);
  connect(actionsButton, &SkinButton::Click, this, [this] { PopupBeside(actionsMenu, actionsButton); });
  connect(loadTemplateButton, &SkinButton::Click, this, &FavoritesWindow::OnLoadTemplate);
  connect(saveTemplateButton, &SkinButton::Click, this, &FavoritesWindow::OnSaveTemplate);
  connect(okButton, &SkinButton::Click, this, &FavoritesWindow::OnOk);
  // activated fires only on a user choice, so setCurrentIndex in Open does not switch sets.
  connect(setNumberList, &QComboBox::activated, this, &FavoritesWindow::SwitchSet);
  // The name goes to whichever set is shown when editing finishes.
  connect(setNameField, &QLineEdit::editingFinished, this,
          [this] { editor_.Rename(setNameField->text().toStdString()); });
  CentreWindow(this);
}

FavoritesWindow::~FavoritesWindow() { app_log::Log("Deinited frmFavorites.."); }

FavoritesList::ProgressFn FavoritesWindow::Progress() {
  // The callback captures this, so it must not be kept after the window is destroyed.
  return [this](size_t current, size_t maximum) { pbr->SetProgress(current, maximum); };
}

// Calls must pair, because the override cursor is stacked. While busy, the window takes no input
// and the list view does not repaint as marks change.
void FavoritesWindow::Busy(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    lstRoms->setUpdatesEnabled(false);
  } else {
    lstRoms->setUpdatesEnabled(true);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
  }
}

void FavoritesWindow::RefreshMarks() {
  model_->Reset();
  // When there are rows, the first becomes current, so the view starts at the top.
  if (model_->rowCount({}) > 0) lstRoms->setCurrentIndex(model_->index(0));
}

void FavoritesWindow::Open(const std::string& fullListPath) {
  Busy(true);
  editor_.Open(fullListPath, Progress());
  RefreshMarks();
  setNumberList->setCurrentIndex(0);
  setNameField->setText(QString::fromStdString(FavoriteSetName(0)));
  Busy(false);
}

void FavoritesWindow::showEvent(QShowEvent* e) {
  SkinnedDialog::showEvent(e);
  if (pendingList_.empty()) return;
  // pendingList_ is emptied before the deferred Open, so a later show does not load the list
  // again.
  const std::string path = std::move(pendingList_);
  pendingList_.clear();
  // The zero-delay timer runs Open after the show event returns, when the window and its bar can
  // paint.
  QTimer::singleShot(0, this, [this, path] { Open(path); });
}

void FavoritesWindow::SwitchSet(int set) {
  Busy(true);
  // SwitchTo stores the marks shown into the old set before it reads the new set's marks.
  const std::string name = editor_.SwitchTo(set, Progress());
  RefreshMarks();
  setNameField->setText(QString::fromStdString(name));
  Busy(false);
}

void FavoritesWindow::ChangeAllMarks(void (FavoritesList::*change)()) {
  Busy(true);
  (editor_.list.*change)();
  // Unlike RefreshMarks, no row is made current afterwards.
  model_->Reset();
  Busy(false);
}

void FavoritesWindow::CheckAll() { ChangeAllMarks(&FavoritesList::CheckAll); }
void FavoritesWindow::UncheckAll() { ChangeAllMarks(&FavoritesList::UncheckAll); }
void FavoritesWindow::InvertAll() { ChangeAllMarks(&FavoritesList::InvertAll); }

void FavoritesWindow::OnLoadTemplate() {
  const QString chosen = openFile("Open a favorites template", kTemplateFilter, QString(), 0x1004);
  if (chosen.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A refused template leaves the marks as they were; ReadFavoritesTemplate has already told the
  // user why.
  if (editor_.list.LoadTemplate(chosen.toStdString())) model_->Reset();
  QApplication::restoreOverrideCursor();
}

void FavoritesWindow::OnSaveTemplate() {
  const QString chosen = saveFile("Save a favorites template", kTemplateFilter, QString());
  if (chosen.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The result is not used, because WriteFavoritesTemplate reports its own failures.
  editor_.list.SaveTemplate(chosen.toStdString());
  QApplication::restoreOverrideCursor();
}

void FavoritesWindow::OnOk() {
  // editingFinished may not have fired while the box still has focus, so the name is saved here
  // before the marks.
  if (setNameField->hasFocus()) editor_.Rename(setNameField->text().toStdString());
  editor_.Store();
  if (onCaptionsChanged) onCaptionsChanged();
  hide();
  done(QDialog::Accepted);
}


}  // namespace tessaron
