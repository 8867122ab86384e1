// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Runs the built program itself: how it ends without a display, and that Sair ends it with 0
// under a virtual X server.

namespace {

// Bounds each single wait, not a whole test. The waits follow one another, so a slow run can take
// several times this before it fails.
constexpr int startTimeoutMs = 10000;
// Offsets from the top-left corner of the window, since the click below uses xdotool's --window.
// The point must lie on the Sair button: if the button moves, the click misses and the test fails
// after the final wait.
constexpr int sairLeft = 175;
constexpr int sairTop = 25;

// Resolved from the test binary's own directory, so the working directory does not matter. The
// program has to be one level above it.
QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../kalvex");
}

// Works on a copy of the real environment, so PATH and library settings reach the child. Removing
// a name that is not set does nothing.
QProcessEnvironment environmentWithout(const QStringList& names)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : names)
        environment.remove(name);
    return environment;
}

// A private X server on a free display, ended with the test.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // With -displayfd 1 the server picks a free display itself and writes its number to
        // standard output once it is ready.
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("800x600x24"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // The first output doubles as the ready signal. A line "99\n" becomes ":99"; if either
        // wait fails, name stays empty and the test has to check for that.
        if (server.waitForStarted(startTimeoutMs) && server.waitForReadyRead(startTimeoutMs))
            name = QStringLiteral(":") + QString::fromLatin1(server.readLine().trimmed());
    }
    ~VirtualDisplay()
    {
        server.terminate();
        server.waitForFinished(startTimeoutMs);
    }

    QString name;

private:
    QProcess server;
};

// runs xdotool on the display; gives its output
QString xdotool(const QString& display, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    // A tool that hangs is killed, and the second wait collects it. The caller then gets what was
    // written so far, an empty string if nothing was.
    if (!tool.waitForFinished(startTimeoutMs))
        tool.kill();
    tool.waitForFinished();
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

TEST(ProgramTest, WithoutADisplayItSaysSoInOneLineAndFails)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << "build the program first";
    QProcess program;
    // QT_QPA_PLATFORM goes too, because a value such as offscreen would let Qt start without a
    // display.
    program.setProcessEnvironment(environmentWithout(
        {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")}));
    program.start(programPath(), {});
    ASSERT_TRUE(program.waitForFinished(startTimeoutMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    const QString message = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(message.contains(QStringLiteral("no display"))) << message.toStdString();
    // trimmed() drops the final line break, so one line counts 0 and two lines count 1.
    EXPECT_EQ(message.trimmed().count(QLatin1Char('\n')), 0);
}

TEST(ProgramTest, SairEndsTheProgramWithExitCodeZero)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(QFileInfo::exists(programPath())) << "build the program first";
    // Declared before the program, so it is destroyed after it and the server outlives its client.
    const VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty());

    QProcess program;
    // Without Wayland and with xcb forced, the window opens on the virtual server that xdotool
    // searches, even when the tests run on a Wayland desktop.
    QProcessEnvironment environment = environmentWithout({QStringLiteral("WAYLAND_DISPLAY")});
    environment.insert(QStringLiteral("DISPLAY"), display.name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(programPath(), {});
    ASSERT_TRUE(program.waitForStarted(startTimeoutMs));

    // --sync waits until a matching window exists. If none appears, the time limit in xdotool()
    // ends the search and the result is empty.
    const QString window = xdotool(display.name, {QStringLiteral("search"), QStringLiteral("--sync"),
                                                  QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                  QStringLiteral("^Kalvex 2.0$")});
    ASSERT_FALSE(window.isEmpty());
    // The search gives one window id per line; section() keeps the first. Move and click share one
    // call, so the click lands where the pointer was just put.
    xdotool(display.name, {QStringLiteral("mousemove"), QStringLiteral("--window"), window.section('\n', 0, 0),
                           QString::number(sairLeft), QString::number(sairTop), QStringLiteral("click"),
                           QStringLiteral("1")});

    // The result is stored before the kill, so a program that had to be killed still fails the
    // assertion.
    const bool ended = program.waitForFinished(startTimeoutMs);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
