// Generates the background pictures of the default skin "original".
//
//   make_default_skin <skin.ini> <out dir> [<copy dir>...] [--preview <file.png>]
//
// The main window's wells follow the control rectangles of skin.ini, so a layout change there is
// one regeneration away. Every picture is drawn here, with fixed seeds: the output is the same on
// every run. Build it with -DTESSARON_BUILD_TOOLS=ON (target make_default_skin), or by hand:
//
//   g++ -std=c++20 -O2 -fPIC tools/skinart/*.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_default_skin
//
// and regenerate from the source tree's top folder with
//
//   ./make_default_skin assets/Bitmaps/original/skin.ini assets/Bitmaps/original assets/Bitmaps

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include "Noise.h"
#include "Preview.h"
#include "Primitives.h"

using namespace skinart;

namespace {

const QString kTitle = QStringLiteral("Tessaron");
constexpr int kJpegQuality = 92;

// ---------------------------------------------------------------------------------------------
// skin.ini: only the window size and the control rectangles are needed.

using IniSections = std::map<QString, std::map<QString, QString>>;

IniSections ReadIni(const QString& path) {
    IniSections ini;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return ini;
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).toLower();
        } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
            ini[section][line.left(eq).trimmed().toLower()] = line.mid(eq + 1).trimmed();
        }
    }
    return ini;
}

int IniInt(const IniSections& ini, const QString& section, const QString& key, int fallback) {
    const auto s = ini.find(section.toLower());
    if (s == ini.end()) return fallback;
    const auto k = s->second.find(key.toLower());
    bool ok = false;
    const int v = k == s->second.end() ? 0 : k->second.toInt(&ok);
    return ok ? v : fallback;
}

QRect ControlRect(const IniSections& ini, const QString& name) {
    return QRect(IniInt(ini, name, "Left", 0), IniInt(ini, name, "Top", 0), IniInt(ini, name, "Width", 0),
                 IniInt(ini, name, "Height", 0));
}

// ---------------------------------------------------------------------------------------------
// Pieces of a window.

// Emblem and title fitted into a box, vertically centred, starting at its left edge.
void PaintLogo(QPainter& p, const QRectF& box, double titlePixels) {
    const double emblem = std::min(box.height() * 0.78, titlePixels * 1.45);
    const double cy = box.center().y();
    PaintEmblem(p, QPointF(box.left() + emblem * 0.5 + 2, cy), emblem);
    const double x = box.left() + emblem + 8;
    const double spacing = titlePixels * 0.06;
    double px = titlePixels;
    while (px > 8 && x + TitleWidth(px, kTitle, spacing) > box.right() - 2) px -= 0.5;
    PaintTitle(p, QPointF(x, cy + px * 0.36), px, kTitle, spacing);
}

void PaintHeader(QPainter& p, const QRect& band, const QRectF& logoBox, double titlePixels) {
    PaintRaisedBand(p, band);
    PaintLogo(p, logoBox, titlePixels);
    const double y = band.bottom() - 1.5;
    PaintAccentRule(p, QLineF(logoBox.left(), y, logoBox.right() + 24, y), palette::kCyan, 110);
}

QImage Finish(QImage img, std::uint64_t grainSeed) {
    {
        QPainter p(&img);
        PaintWindowEdge(p, img.rect());
    }
    ApplyGrain(img, grainSeed, 2.2);
    return img;
}

QImage NewCanvas(QSize size, std::uint32_t seed, QPointF light, double strength = 1.0) {
    QImage img(size, QImage::Format_RGB32);
    PaintBackdrop(img, seed, light, strength);
    return img;
}

// ---------------------------------------------------------------------------------------------
// The main window: wells exactly where the panels are cut from the picture.

void PaintMainWells(QPainter& p, const IniSections& ini) {
    const QRect list = ControlRect(ini, "shpList");
    const QRect scroll = ControlRect(ini, "vscList");
    PaintWell(p, list.united(scroll));
    PaintGrooveVertical(p, list.right() + 1, list.top(), list.bottom() + 1);

    const QRect status = ControlRect(ini, "picStatus");
    const QRect info = ControlRect(ini, "picInfo");
    PaintWell(p, status.united(info));
    PaintWellCaption(p, status);
    PaintGrooveHorizontal(p, status.bottom() + 1, status.left(), status.right() + 1);

    for (const char* name : {"shpRomName", "imgMiniShot", "shpTicker"}) PaintWell(p, ControlRect(ini, name));
}

QImage MakeMain(const IniSections& ini) {
    const QSize size(IniInt(ini, "frmMain", "Width", 604), IniInt(ini, "frmMain", "Height", 454));
    QImage img = NewCanvas(size, 0x7E55A01u, QPointF(0.28, 0.08));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect run = ControlRect(ini, "cCbRun");
    PaintHalo(p, run, palette::kAmber, 160, 9);
    PaintMainWells(p, ini);
    const QRect header = ControlRect(ini, "imgHeader");
    PaintHeader(p, header, QRectF(4, header.top(), 111, header.height()), header.height() * 0.5);
    p.end();
    return Finish(img, 101);
}

// ---------------------------------------------------------------------------------------------
// The splash: a centred logo above a calm band where the progress bar and its label appear.

QImage MakeSplash() {
    QImage img = NewCanvas(QSize(300, 200), 0x5B1A54u, QPointF(0.5, 0.3), 1.6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PaintMosaic(p, QRectF(0, 0, 300, 150), QPointF(150, 52), 150, 14, 0x7E5u);
    PaintEmblem(p, QPointF(150, 52), 54);
    const double titlePx = 34;
    const double spacing = 1.5;
    PaintTitle(p, QPointF(150 - TitleWidth(titlePx, kTitle, spacing) / 2, 118), titlePx, kTitle, spacing);
    const QString tagline = QStringLiteral("MAME FRONT-END");
    const double tagPx = 9.5, tagSpacing = 3.2;
    PaintTitle(p, QPointF(150 - TitleWidth(tagPx, tagline, tagSpacing, false) / 2, 137), tagPx, tagline, tagSpacing,
               false);
    PaintAccentRule(p, QLineF(40, 146.5, 260, 146.5), palette::kCyan, 120);
    // The bar's trough: the program lays a brightened copy of it over the bar as loading proceeds.
    PaintWell(p, QRect(10, 156, 280, 17));
    p.end();
    return Finish(img, 202);
}

// ---------------------------------------------------------------------------------------------
// Dialogs: a header (the drag area), a calm body, wells where lists or darkened areas sit.

struct DialogArt {
    const char* file;
    QSize size;
    int headerHeight;
    QRectF logo;              // where the emblem and title go
    double titlePixels;
    std::vector<QRect> wells;
    int ruleY;                // faint separator above the button row; 0 for none
    bool bodyFrame;           // an engraved outline around the body, where no well comes near it
    std::uint32_t seed;
};

const std::vector<DialogArt>& Dialogs() {
    static const std::vector<DialogArt> dialogs = {
        // The set-up and about windows are dragged by a larger logo plate inside a taller header.
        {"setup.jpg", {500, 399}, 94, {64, 46, 149, 35}, 21, {}, 357, true, 0x5E7u},
        {"about.jpg", {400, 300}, 78, {60, 40, 131, 29}, 18, {{84, 86, 303, 163}}, 257, false, 0xAB0u},
        {"settings.jpg", {495, 435}, 24, {4, 0, 120, 24}, 13, {}, 0, true, 0x5E1u},
        {"driver.jpg", {274, 172}, 24, {4, 0, 120, 24}, 13, {}, 136, false, 0xD21u},
        {"running.jpg", {320, 140}, 24, {4, 0, 120, 24}, 13, {}, 0, true, 0x2E1u},
        {"multifolder.jpg", {400, 300}, 24, {4, 0, 120, 24}, 13, {{178, 76, 205, 144}}, 254, true, 0xF01u},
        {"favorites.jpg", {400, 440}, 24, {4, 0, 120, 24}, 13, {}, 0, true, 0xFA7u},
    };
    return dialogs;
}

QImage MakeDialog(const DialogArt& d) {
    QImage img = NewCanvas(d.size, d.seed, QPointF(0.3, 0.05));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect header(0, 0, d.size.width(), d.headerHeight);
    PaintHeader(p, header, d.logo, d.titlePixels);
    // A tall header has room for the mosaic motif on the side away from the logo.
    if (d.headerHeight > 40)
        PaintMosaic(p, QRectF(header.adjusted(1, 1, -1, -2)), QPointF(d.size.width() * 0.8, d.headerHeight * 0.5),
                    d.size.width() * 0.35, 12, d.seed);
    if (d.bodyFrame)
        PaintInsetFrame(p, QRect(4, d.headerHeight + 5, d.size.width() - 8, d.size.height() - d.headerHeight - 9));
    for (const QRect& w : d.wells) PaintWell(p, w);
    if (d.ruleY > 0) PaintGrooveHorizontal(p, d.ruleY, 12, d.size.width() - 12);
    p.end();
    return Finish(img, d.seed * 7 + 1);
}

// ---------------------------------------------------------------------------------------------

bool SaveJpeg(const QImage& img, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(true);
    if (writer.write(img)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

MockMainLayout MainLayout(const IniSections& ini) {
    MockMainLayout m;
    const std::pair<const char*, const char*> buttons[] = {
        {"cCbViewRoms", "View Roms"}, {"cCbShowInfo", "Show Info"}, {"cCbSetup", "Setup"}, {"cCbAbout", "About"},
        {"cCbWeb", "Web"},           {"cCbExit", "Exit"},           {"cCbRun", "Run!"},    {"cCbSettings", "Settings"},
        {"cCbMinimize", "_"},        {"cCbRestore", "o"},           {"cCbClose", "x"}};
    for (const auto& [name, caption] : buttons) m.buttons.push_back({ControlRect(ini, name), caption});
    m.list = ControlRect(ini, "shpList");
    m.romName = ControlRect(ini, "shpRomName");
    m.status = ControlRect(ini, "picStatus");
    m.info = ControlRect(ini, "picInfo");
    m.ticker = ControlRect(ini, "shpTicker");
    return m;
}

struct Arguments {
    QString ini;
    std::vector<QString> outDirs;
    QString preview;
};

bool ParseArguments(const QStringList& args, Arguments& out) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--preview" && i + 1 < args.size()) out.preview = args[++i];
        else if (out.ini.isEmpty()) out.ini = args[i];
        else out.outDirs.push_back(args[i]);
    }
    return !out.ini.isEmpty() && !out.outDirs.empty();
}

void LoadFonts() {
    for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(f));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Arguments a;
    if (!ParseArguments(app.arguments(), a)) {
        std::fprintf(stderr, "usage: make_default_skin <skin.ini> <out dir> [<copy dir>...] [--preview <file.png>]\n");
        return 2;
    }
    const IniSections ini = ReadIni(a.ini);
    if (ini.empty()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(a.ini));
        return 1;
    }
    LoadFonts();
    std::vector<std::pair<QString, QImage>> pictures{{"main.jpg", MakeMain(ini)}, {"splash.jpg", MakeSplash()}};
    for (const DialogArt& d : Dialogs()) pictures.emplace_back(QString::fromLatin1(d.file), MakeDialog(d));
    bool ok = true;
    for (const auto& [name, img] : pictures)
        for (const QString& dir : a.outDirs) ok = SaveJpeg(img, dir + '/' + name) && ok;
    if (!a.preview.isEmpty()) {
        pictures.insert(pictures.begin() + 1, {"main, as shown", MockMainWindow(pictures[0].second, MainLayout(ini))});
        ok = PreviewSheet(pictures).save(a.preview) && ok;
    }
    return ok ? 0 : 1;
}
