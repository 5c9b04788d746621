// Saves to one report file as another program would, for the tests of
// programs saving at once:
//   report_appender PATH TAG COUNT   appends COUNT reports of AppendedSheet(TAG, N)
//                                    for N from 0; exits 0 when every save succeeded
//   report_appender hold PATH MS     locks PATH as a save does, prints "locked",
//                                    keeps it MS milliseconds, appends "held" CR LF
#include "appended_report.h"
#include "report_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int Append(const QString& path, const QString& tag, int count) {
    for (int number = 0; number < count; ++number) {
        const FileResult result = SaveReport(path, AppendedSheet(tag, number));
        if (!result) {
            std::fprintf(stderr, "save %d: %s\n", number, qPrintable(result.reason));
            return 1;
        }
    }
    return 0;
}

int Hold(const QString& path, int milliseconds) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT, 0644);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_SETLKW, &whole) != 0)
        return 1;
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(milliseconds);
    constexpr char Line[] = "held\r\n";
    return ::write(fd, Line, sizeof Line - 1) == sizeof Line - 1 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == u"hold")
        return Hold(args[2], args[3].toInt());
    if (args.size() == 4)
        return Append(args[1], args[2], args[3].toInt());
    std::fprintf(stderr, "usage: report_appender PATH TAG COUNT | hold PATH MS\n");
    return 2;
}
