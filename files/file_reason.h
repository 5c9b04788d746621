#pragma once

#include <QString>

class QFileDevice;

// Why a file operation failed, in words the operator can read after the
// window's own sentence. errorNumber is errno right after the failed call; for
// causes without words of their own the system's text of the device is used.
QString FailureReason(int errorNumber, const QFileDevice& file);
