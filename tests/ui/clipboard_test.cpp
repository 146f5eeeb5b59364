/*
 * Checks that a list of lines becomes one text with CR LF after every line, the empty one and the
 * last included, and that the clipboard gives that same text back.
 */
#include "platform/ui/Clipboard.h"
#include "tests/common/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Clipboard, PutsLinesAsPlainTextEachEndedByCrLf) {
    const QStringList lines = {"****** Mensagem Exibida ******", "Registro já existe.", "",
                               "****** Mensagem Técnica ******", "ERROR:  duplicate key"};
    const QString text = ui::crLfText(lines);
    EXPECT_EQ(text, "****** Mensagem Exibida ******\r\nRegistro já existe.\r\n\r\n"
                    "****** Mensagem Técnica ******\r\nERROR:  duplicate key\r\n");
    ui::setClipboardText(text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}
