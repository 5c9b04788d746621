#include "application_setup.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    Zelvan200 window(QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
