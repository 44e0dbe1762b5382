#include "support/QtTestRegistry.h"

#include "app/CommandLine.h"

#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    // Feeds ReadEditorCommandLine a table of argument lists. Each case checks three things: the
    // request that comes out, the files left once Qt's own options and their values are dropped,
    // and an error text exactly for Ask::Error.
    void qtOptionsAndTheirValuesAreNoFiles() {
        using Ask = EditorCommandLine::Ask;
        const struct {
            QStringList args;
            Ask what;
            QStringList files;
        } cases[] = {
            {{}, Ask::Start, {}},
            {{"a.txt", "b c.txt"}, Ask::Start, {"a.txt", "b c.txt"}},
            {{"-platform", "offscreen", "a.txt"}, Ask::Start, {"a.txt"}},
            {{"--style=fusion", "-reverse", "a.txt", "-qwindowtitle", "T"}, Ask::Start, {"a.txt"}},
            {{"--", "-odd.txt"}, Ask::Start, {"-odd.txt"}},
            {{"a.txt", "-h"}, Ask::Help, {}},
            {{"-platform", "offscreen", "--help"}, Ask::Help, {}},
            {{"-v"}, Ask::Version, {}},
            {{"--version", "a.txt"}, Ask::Version, {}},
            {{"--bogus", "a.txt"}, Ask::Error, {}},
            {{"-hv"}, Ask::Error, {}},
            {{"-platform"}, Ask::Error, {}},
        };
        for (const auto& c : cases) {
            const EditorCommandLine command =
                ReadEditorCommandLine(QStringList{QStringLiteral("quillkit")} + c.args);
            // The joined arguments name the failing case, since one slot runs them all.
            const QByteArray label = c.args.join(QLatin1Char(' ')).toUtf8();
            QVERIFY2(command.What == c.what, label.constData());
            QCOMPARE(command.Files, c.files);
            QCOMPARE(command.Error.isEmpty(), c.what != Ask::Error);
        }
    }
};

static RegisterTest<CommandLineTest> registered;

#include "command_line_test.moc"
