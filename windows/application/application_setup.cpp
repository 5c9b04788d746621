#include "application_setup.h"

#include "classic_style.h"
#include "layout_mnemonics.h"
#include "sheet_accessibility.h"
#include "ui_font.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

void SetUpApplication(QApplication& application) {
    // The classic style repaints a changed field faster than Fusion and looks
    // like the desktop the program was made for.
    QApplication::setStyle(new ClassicStyle);
    QApplication::setFont(UiFont());
    application.installEventFilter(new LayoutMnemonics(&application));
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELVAN_APP_ID));
    SheetAccessibility::Install();
    auto* translator = new QTranslator(&application);
    if (translator->load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}
