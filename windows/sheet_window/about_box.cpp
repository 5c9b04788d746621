/*
 * Builds a small fixed-size modal dialog and blocks until it is closed. Positions are kept in
 * twips and turned into pixels at the caller's zoom, so window, labels and font scale together.
 * ShowAboutBox sets the size before calling Place, which centres by that size, and adds the labels
 * before exec() shows them.
 */
#include "about_box.h"

#include "centring.h"
#include "twips.h"
#include "zoomed_layout.h"

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <array>

namespace {
constexpr int ClientWidth = 3525;
constexpr int ClientHeight = 2880;
constexpr int LabelLeft = 60;
constexpr int LabelWidth = 3400;
constexpr int LabelHeight = 255;
constexpr QColor Blue(0, 0, 255);
constexpr QColor LightCyan(128, 255, 255);

struct Line {
    int top;
    bool bold;
    const char* text;
};

// Label1 to Label9: three groups, each under a bold heading.
constexpr std::array<Line, 9> Lines{{
    {120, true, "ПРОГРАММА"},
    {360, false, "Zelvan В." ZELVAN_VERSION},
    {600, false, "25.01.2004"},
    {1140, true, "НАПИСАНА НА"},
    {1380, false, "C++20 / Qt 6"},
    {1800, true, "АВТОР"},
    {2040, false, "Команда разработчиков"},
    {2280, false, "Zelvan"},
    {2520, false, "Казахстан"},
}};
// Zero-based index into Lines, so 4 is the fifth row, named Label5; it must change if rows are
// added or moved above that one.
constexpr std::size_t ToolLine = 4;

// The tool's line answers a left-button click, a press and a release inside
// it, with a text of its own.
class ToolLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Every press overwrites the flag: a right press while the left button is held clears it, and
    // the left release that follows changes nothing.
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
    }
    // Qt keeps sending mouse events to the label that was pressed, so the release may come from
    // outside it; the rect test drops that case.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (pressed_ && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint()))
            setText(QStringLiteral("Хватит тыкать"));
        pressed_ = false;
    }

private:
    bool pressed_ = false;
};

void AddLabel(QDialog* box, std::size_t index, int zoom) {
    QLabel* label = index == ToolLine ? new ToolLabel(box) : new QLabel(box);
    const Line& line = Lines[index];
    label->setObjectName(QStringLiteral("Label%1").arg(index + 1));
    label->setText(QString::fromUtf8(line.text));
    label->setFont(ZoomedFont({8.25, line.bold}, zoom));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(ToPixels(TwipsRect{LabelLeft, line.top, LabelWidth, LabelHeight}, zoom));
}

void Paint(QDialog* box) {
    // The labels set no colours of their own and inherit these as children of the box.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Blue);
    palette.setColor(QPalette::WindowText, LightCyan);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

void Place(QDialog* box, const QWidget* mainWindow) {
    // The box's own frame is known only once it is shown; the main window's,
    // drawn by the same window manager, stands in for it.
    const QRect outer = mainWindow->frameGeometry();
    // Title bar and borders only: an outer 808 by 630 around a client 800 by 600 gives 8 by 30. It
    // is added to the box's size because move() places the outer corner.
    const QSize frame = outer.size() - mainWindow->geometry().size();
    box->move(CentredOver(outer, box->size() + frame));
}
} // namespace

void ShowAboutBox(QWidget* mainWindow, int zoom) {
    QDialog box(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("About"));
    box.setWindowTitle(QStringLiteral("О программе"));
    box.setWindowIcon(QIcon(QStringLiteral(":/icons/zelvan.xpm")));
    box.setFixedSize(ToPixels(ClientWidth, ClientHeight, zoom));
    Paint(&box);
    for (std::size_t i = 0; i < Lines.size(); ++i)
        AddLabel(&box, i, zoom);
    Place(&box, mainWindow);
    box.exec();
}
