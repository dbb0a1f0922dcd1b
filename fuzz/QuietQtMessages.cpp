// The start-up of the ADIF fuzz targets: Qt's warnings about odd input are
// expected there and would only slow the run.

#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}
