// The guide's arithmetic of an EFD ICMS/IPI file, checked from the fields the file itself carries: the
// E110 adjustments from its E111 lines, the E110, E210, E310 and E520 balances, the E116/E250/E316
// obligations, E110's totals from the analytic records and DEB_ESP from the special debits, H005 from its
// H010 lines and C100 VL_MERC from its C170 items.
#include "tests/efd/VerificadorEFD.h"

#include <QMap>
#include <QSet>

namespace {

// One line kept for the sums: numero counts from 1 and is the line's place in the file, quoted in
// the messages, and campos still has the record code at index 0, so a field's index in the layout
// applies to it directly.
struct LinhaSoma {
    int numero = 0;
    QString codigo;
    QStringList campos;
};

// Amounts in cents; "" is 0. Plain numbers with more decimals (E111's unformatted values) are rounded.
qint64 centavos(const QString& texto) {
    if (texto.isEmpty())
        return 0;
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? qRound64(v * 100.0) : 0;
}

QString textoValor(qint64 c) {
    // The sign is taken apart because dividing drops it for amounts under one unit: -5 cents has 0
    // as its whole part and must still read "-0,05".
    const QString sinal = c < 0 ? QStringLiteral("-") : QString();
    const qint64 a = c < 0 ? -c : c;
    return QStringLiteral("%1%2,%3").arg(sinal).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The constructor keeps the usable lines in file order, then confere() runs the checks over them.
// The records carry no link to their parent, so the checks find children by position: what follows
// a header up to the next one belongs to it.
class Somas {
public:
    Somas(const QByteArray& arquivo, const LayoutEFD& layout) : layout(layout) {
        int numero = 0;
        // Each piece between line feeds is counted, even those skipped below, so the numbers in
        // the messages match the file as an editor shows it.
        for (const QByteArray& bytes : arquivo.split('\n')) {
            ++numero;
            QString texto = QString::fromLatin1(bytes);
            if (texto.endsWith(QLatin1Char('\r')))
                texto.chop(1);
            // The size test keeps out a lone "|", which starts and ends with a bar yet holds no
            // field. Blank lines, such as the piece after the last line feed, leave here too.
            if (texto.size() < 2 || !texto.startsWith(QLatin1Char('|')) || !texto.endsWith(QLatin1Char('|')))
                continue;
            LinhaSoma l;
            l.numero = numero;
            // Without the outer bars the split gives no empty field at either end:
            // "|E116|000|10,00|" becomes E116, 000 and 10,00.
            l.campos = texto.mid(1, texto.size() - 2).split(QLatin1Char('|'));
            l.codigo = l.campos.value(0);
            const auto r = layout.registros.constFind(l.codigo);
            // Reading fields by name needs a line with exactly the layout's fields. A line left
            // out here also adds nothing to the sums, so a malformed E111 can show up as a
            // difference in E110 as well.
            if (r == layout.registros.cend() || r->campos.size() != l.campos.size())
                continue; // the structural check reports it
            linhas.append(l);
        }
    }

    // The messages come out grouped by check, not by line number. They gather in a member that is
    // not cleared, so a second call on the same object would repeat them.
    QStringList confere() {
        confereE110();
        confereE210();
        confereE310();
        confereE520();
        confereH005();
        confereC100();
        confereChavesCfe();
        return problemas;
    }

private:
    // Held by reference: the layout must outlive this object.
    const LayoutEFD& layout;
    QList<LinhaSoma> linhas;
    QStringList problemas;

    // A field the layout does not have gives an empty text, hence 0 in valor(). The formulas can
    // therefore name fields that some layouts lack, which then add nothing.
    QString campo(const LinhaSoma& l, const char* nome) const {
        const int i = layout.registros.value(l.codigo).indice(QLatin1String(nome));
        return i < 0 ? QString() : l.campos.value(i);
    }
    qint64 valor(const LinhaSoma& l, const char* nome) const { return centavos(campo(l, nome)); }

    void problema(const LinhaSoma& l, const QString& texto) {
        problemas << QStringLiteral("linha %1 (%2): %3").arg(l.numero).arg(l.codigo, texto);
    }
    // Both sides are whole cents, so the comparison is exact and a difference of one cent is
    // reported. deOnde is the part of the message that says where the expected amount comes from.
    void igual(const LinhaSoma& l, const char* nome, qint64 esperado, const QString& deOnde) {
        const qint64 v = valor(l, nome);
        if (v != esperado)
            problema(l, QStringLiteral("%1 %2, %3 %4")
                            .arg(QLatin1String(nome), textoValor(v), deOnde, textoValor(esperado)));
    }

    // The balance rule of E110, E210, E310 and E520: the debtor balance when debits exceed credits, else 0
    // with the difference carried over as credit.
    void saldos(const LinhaSoma& l, qint64 debitos, qint64 creditos, const char* devedor, const char* credor) {
        // With debits of 100,00 and credits of 130,00 the balance is -30,00: devedor must be 0 and
        // credor 30,00. Both fields are compared each time, so an amount in the wrong one gives
        // two messages.
        const qint64 saldo = debitos - creditos;
        igual(l, devedor, saldo > 0 ? saldo : 0, QStringLiteral("débitos menos créditos dão"));
        igual(l, credor, saldo < 0 ? -saldo : 0, QStringLiteral("créditos menos débitos dão"));
    }

    // inicio is the index of the summary line (E110 or E210) whose obligations follow it. Without
    // any line of the wanted code the sum is 0, which the caller compares with the amount due.
    qint64 somaObrigacoes(int inicio, const QString& codigo) const {
        qint64 soma = 0;
        // Up to the next header of the block (E200 of the next state, E300, E500).
        for (int j = inicio + 1; j < linhas.size() && linhas[j].codigo.left(2) == codigo.left(2) &&
                                 !linhas[j].codigo.endsWith(QLatin1String("00"));
             ++j)
            if (linhas[j].codigo == codigo)
                soma += valor(linhas[j], "VL_OR");
        return soma;
    }

    // The runs of layouts 004 and older write no E116 and no E250 (their listed difference): the amounts to
    // pay have no obligation lines to add up to.
    bool declaraObrigacoes() const { return layout.codigo.toInt() >= 5; }

    // Two passes over the file gather the sums, and only then is E110 compared, because the
    // documents' adjustments and analytic records lie outside its block. The sums span the whole
    // file, not a single period.
    void confereE110() {
        // E111 by the 3rd (ICMS: '0') and 4th characters of COD_AJ_APUR.
        QMap<QChar, qint64> ajustes;
        for (const LinhaSoma& l : std::as_const(linhas)) {
            if (l.codigo != QLatin1String("E111"))
                continue;
            // "SP020207" has '0' third and '2' fourth, so its amount goes to the '2' total,
            // compared with VL_TOT_AJ_CREDITOS below. The size test protects both index reads.
            const QString cod = campo(l, "COD_AJ_APUR");
            if (cod.size() >= 4 && cod[2] == QLatin1Char('0'))
                ajustes[cod[3]] += valor(l, "VL_AJ_APUR");
        }
        // Analytic records: exits (CFOP 5, 6, 7 and 1605) are debits, entries (1, 2, 3 and 5605) credits;
        // documents entered out of their time (COD_SIT 01, 07) are not counted.
        static const QSet<QString> debitosAnaliticos = {"C190", "C320", "C390", "C490", "C590", "C690",
                                                         "C790", "C850", "C890", "D190", "D300", "D390",
                                                         "D410", "D590", "D690", "D696"};
        // These four are in the debit set too, so the CFOP picks the side: a C190 with 5102 is a
        // debit, one with 1102 a credit.
        static const QSet<QString> creditosAnaliticos = {"C190", "C590", "D190", "D590"};
        static const QSet<QString> ajustesDocumento = {"C197", "C597", "C857", "C897", "D197", "D737", "D757"};
        qint64 debitos = 0, creditos = 0, debitosEspeciais = 0, deducoes = 0;
        // Carries the document's situation from its header to the lines that follow it, which are
        // judged by this flag.
        bool extemporaneo = false;
        for (const LinhaSoma& l : std::as_const(linhas)) {
            if (l.codigo == QLatin1String("C100") || l.codigo == QLatin1String("C500") ||
                l.codigo == QLatin1String("D100") || l.codigo == QLatin1String("D500") ||
                l.codigo == QLatin1String("C800")) {
                const QString sit = campo(l, "COD_SIT");
                extemporaneo = sit == QLatin1String("01") || sit == QLatin1String("07");
            }
            // Only the 3rd and 4th characters of COD_AJ matter: "SP700001" is a special debit and
            // ends in DEB_ESP, while a '6' in third place is a deduction and ends in VL_TOT_DED.
            if (ajustesDocumento.contains(l.codigo) && !extemporaneo) {
                const QString cod = campo(l, "COD_AJ");
                if (cod.size() >= 4 && cod[2] == QLatin1Char('7') && cod[3] == QLatin1Char('0'))
                    debitosEspeciais += valor(l, "VL_ICMS");
                if (cod.size() >= 4 && cod[2] == QLatin1Char('6'))
                    deducoes += valor(l, "VL_ICMS");
            }
            // This has to come after the header test above: skipping earlier would keep the next
            // header from clearing the flag, and the rest of the file would go uncounted.
            if (extemporaneo)
                continue;
            // Empty for records without a CFOP field, such as the headers. Leaving here also keeps
            // the cfop[0] reads below within the text.
            const QString cfop = campo(l, "CFOP");
            if (cfop.isEmpty())
                continue;
            if (debitosAnaliticos.contains(l.codigo) &&
                (QStringLiteral("567").contains(cfop[0]) || cfop == QLatin1String("1605")))
                debitos += valor(l, "VL_ICMS");
            if (creditosAnaliticos.contains(l.codigo) &&
                (QStringLiteral("123").contains(cfop[0]) || cfop == QLatin1String("5605")))
                creditos += valor(l, "VL_ICMS");
        }

        // Goes by index because somaObrigacoes needs the position of the E110.
        for (int i = 0; i < linhas.size(); ++i) {
            const LinhaSoma& l = linhas[i];
            if (l.codigo != QLatin1String("E110"))
                continue;
            const QString deE111 = QStringLiteral("os E111 somam");
            // A digit no E111 used reads as 0 from the map, so without such adjustments the field
            // must be zero.
            igual(l, "VL_TOT_AJ_DEBITOS", ajustes.value(QLatin1Char('0')), deE111);
            igual(l, "VL_ESTORNOS_CRED", ajustes.value(QLatin1Char('1')), deE111);
            igual(l, "VL_TOT_AJ_CREDITOS", ajustes.value(QLatin1Char('2')), deE111);
            igual(l, "VL_ESTORNOS_DEB", ajustes.value(QLatin1Char('3')), deE111);
            igual(l, "VL_TOT_DED", ajustes.value(QLatin1Char('4')) + deducoes,
                  QStringLiteral("os E111 e os ajustes de documento somam"));
            // The special debits are carried by document lines (C197 and its kin) from layout 011 on; the
            // files of 010 and older write none, so their DEB_ESP has nothing in the file to add up to.
            if (layout.registros.contains(QStringLiteral("C197")) && layout.codigo.toInt() >= 11)
                igual(l, "DEB_ESP", ajustes.value(QLatin1Char('5')) + debitosEspeciais,
                      QStringLiteral("os débitos especiais do arquivo somam"));
            igual(l, "VL_TOT_DEBITOS", debitos, QStringLiteral("os registros analíticos de saída somam"));
            igual(l, "VL_TOT_CREDITOS", creditos, QStringLiteral("os registros analíticos de entrada somam"));
            // The balance uses the amounts E110 declares, not the sums computed above, so a wrong
            // total is reported once and does not also upset the balance. A reversed credit counts
            // as debit and a reversed debit as credit.
            saldos(l,
                   valor(l, "VL_TOT_DEBITOS") + valor(l, "VL_AJ_DEBITOS") + valor(l, "VL_TOT_AJ_DEBITOS") +
                       valor(l, "VL_ESTORNOS_CRED"),
                   valor(l, "VL_TOT_CREDITOS") + valor(l, "VL_AJ_CREDITOS") + valor(l, "VL_TOT_AJ_CREDITOS") +
                       valor(l, "VL_ESTORNOS_DEB") + valor(l, "VL_SLD_CREDOR_ANT"),
                   "VL_SLD_APURADO", "VL_SLD_CREDOR_TRANSPORTAR");
            igual(l, "VL_ICMS_RECOLHER", valor(l, "VL_SLD_APURADO") - valor(l, "VL_TOT_DED"),
                  QStringLiteral("VL_SLD_APURADO menos VL_TOT_DED dá"));
            const qint64 obrigacoes = somaObrigacoes(i, QStringLiteral("E116"));
            // A balance of 500,00 with 20,00 of deductions leaves 480,00 to pay. With 15,00 in
            // DEB_ESP, which deductions do not reduce, the E116 lines must add up to 495,00.
            const qint64 devido = valor(l, "VL_ICMS_RECOLHER") + valor(l, "DEB_ESP");
            if (declaraObrigacoes() && obrigacoes != devido)
                problema(l, QStringLiteral("os E116 somam %1, VL_ICMS_RECOLHER mais DEB_ESP dão %2")
                                .arg(textoValor(obrigacoes), textoValor(devido)));
        }
    }

    void confereE210() {
        for (int i = 0; i < linhas.size(); ++i) {
            const LinhaSoma& l = linhas[i];
            if (l.codigo != QLatin1String("E210"))
                continue;
            // VL_SLD_DEV_ANT_ST is a result here, the debtor balance before deductions, whereas
            // VL_SLD_CRED_ANT_ST is an input on the credit side.
            saldos(l, valor(l, "VL_RETENCAO_ST") + valor(l, "VL_OUT_DEB_ST") + valor(l, "VL_AJ_DEBITOS_ST"),
                   valor(l, "VL_SLD_CRED_ANT_ST") + valor(l, "VL_DEVOL_ST") + valor(l, "VL_RESSARC_ST") +
                       valor(l, "VL_OUT_CRED_ST") + valor(l, "VL_AJ_CREDITOS_ST"),
                   "VL_SLD_DEV_ANT_ST", "VL_SLD_CRED_ST_TRANSPORTAR");
            igual(l, "VL_ICMS_RECOL_ST", valor(l, "VL_SLD_DEV_ANT_ST") - valor(l, "VL_DEDUCOES_ST"),
                  QStringLiteral("VL_SLD_DEV_ANT_ST menos VL_DEDUCOES_ST dá"));
            // Each E210 is held against the E250 lines of its own state, since the sum stops at
            // the next E200.
            const qint64 obrigacoes = somaObrigacoes(i, QStringLiteral("E250"));
            const qint64 devido = valor(l, "VL_ICMS_RECOL_ST") + valor(l, "DEB_ESP_ST");
            if (declaraObrigacoes() && obrigacoes != devido)
                problema(l, QStringLiteral("os E250 somam %1, VL_ICMS_RECOL_ST mais DEB_ESP_ST dão %2")
                                .arg(textoValor(obrigacoes), textoValor(devido)));
        }
    }

    void confereE310() {
        for (int i = 0; i < linhas.size(); ++i) {
            const LinhaSoma& l = linhas[i];
            // The older layouts' E310 (DIFAL and FCP in one balance, without VL_RECOL_FCP) is not checked here.
            if (l.codigo != QLatin1String("E310") || layout.registros.value(l.codigo).indice(QStringLiteral("VL_RECOL_FCP")) < 0)
                continue;
            // DIFAL and FCP are two separate balances in the same line: a credit left in one does
            // not lower what the other has to pay.
            saldos(l, valor(l, "VL_TOT_DEBITOS_DIFAL") + valor(l, "VL_OUT_DEB_DIFAL"),
                   valor(l, "VL_SLD_CRED_ANT_DIFAL") + valor(l, "VL_TOT_CREDITOS_DIFAL") +
                       valor(l, "VL_OUT_CRED_DIFAL"),
                   "VL_SLD_DEV_ANT_DIFAL", "VL_SLD_CRED_TRANSPORTAR_DIFAL");
            igual(l, "VL_RECOL_DIFAL", valor(l, "VL_SLD_DEV_ANT_DIFAL") - valor(l, "VL_DEDUCOES_DIFAL"),
                  QStringLiteral("VL_SLD_DEV_ANT_DIFAL menos VL_DEDUCOES_DIFAL dá"));
            saldos(l, valor(l, "VL_TOT_DEB_FCP") + valor(l, "VL_OUT_DEB_FCP"),
                   valor(l, "VL_SLD_CRED_ANT_FCP") + valor(l, "VL_TOT_CRED_FCP") + valor(l, "VL_OUT_CRED_FCP"),
                   "VL_SLD_DEV_ANT_FCP", "VL_SLD_CRED_TRANSPORTAR_FCP");
            igual(l, "VL_RECOL_FCP", valor(l, "VL_SLD_DEV_ANT_FCP") - valor(l, "VL_DEDUCOES_FCP"),
                  QStringLiteral("VL_SLD_DEV_ANT_FCP menos VL_DEDUCOES_FCP dá"));
        }
    }

    // Each E520 is checked from its own fields alone. Debits of 80,00 and 5,00 against credits of
    // 100,00 require VL_SD_IPI 0 and VL_SC_IPI 15,00.
    void confereE520() {
        for (const LinhaSoma& l : std::as_const(linhas))
            if (l.codigo == QLatin1String("E520"))
                saldos(l, valor(l, "VL_DEB_IPI") + valor(l, "VL_OD_IPI"),
                       valor(l, "VL_SD_ANT_IPI") + valor(l, "VL_CRED_IPI") + valor(l, "VL_OC_IPI"), "VL_SD_IPI",
                       "VL_SC_IPI");
    }

    void confereH005() {
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas[i].codigo != QLatin1String("H005"))
                continue;
            qint64 soma = 0;
            // An inventory runs to the next H005 or the end of block H. Other H records between
            // the items are passed over, and an H005 without H010 must declare 0.
            for (int j = i + 1; j < linhas.size() && linhas[j].codigo != QLatin1String("H005") &&
                                linhas[j].codigo.startsWith(QLatin1Char('H'));
                 ++j)
                if (linhas[j].codigo == QLatin1String("H010"))
                    soma += valor(linhas[j], "VL_ITEM");
            igual(linhas[i], "VL_INV", soma, QStringLiteral("os H010 somam"));
        }
    }

    // Documents with items: VL_MERC is their goods, except in NF-e and NFC-e of own issue.
    void confereC100() {
        for (int i = 0; i < linhas.size(); ++i) {
            const LinhaSoma& l = linhas[i];
            if (l.codigo != QLatin1String("C100"))
                continue;
            const QString mod = campo(l, "COD_MOD");
            if (campo(l, "IND_EMIT") == QLatin1String("0") &&
                (mod == QLatin1String("55") || mod == QLatin1String("65")))
                continue;
            qint64 soma = 0;
            // Tells a document without C170 lines, whose VL_MERC has nothing to be compared with,
            // from one whose items add up to zero, which is still checked.
            bool itens = false;
            for (int j = i + 1; j < linhas.size() && linhas[j].codigo.startsWith(QLatin1String("C1")) &&
                                linhas[j].codigo != QLatin1String("C100");
                 ++j)
                if (linhas[j].codigo == QLatin1String("C170")) {
                    itens = true;
                    soma += valor(linhas[j], "VL_ITEM");
                }
            if (itens)
                igual(l, "VL_MERC", soma, QStringLiteral("os C170 somam"));
        }
    }

    // A CF-e key holds the model 59 after the CNPJ, then the SAT equipment's serial number (9 digits) and the
    // receipt number (6 digits).
    void confereChavesCfe() {
        for (const LinhaSoma& l : std::as_const(linhas)) {
            if (l.codigo != QLatin1String("C800") && l.codigo != QLatin1String("C116"))
                continue;
            const QString chave = campo(l, "CHV_CFE");
            if (chave.isEmpty())
                continue;
            // Compared as numbers, so leading zeros do not matter: 000123 in the key matches 123
            // in the field. Counting from 0, the key has the model at 20, the serial number at 22
            // and the receipt number at 31.
            const QString numero = campo(l, "NUM_CFE");
            if (chave.size() != 44 || chave.mid(20, 2) != QLatin1String("59") ||
                chave.mid(31, 6).toInt() != numero.toInt())
                problema(l, QStringLiteral("CHV_CFE %1 não é a chave de um CF-e de número %2").arg(chave, numero));
        }
    }
};

} // namespace

// An empty list means no difference was found. The layout has to be the one the file was written
// in, as it decides which lines are read and which rules apply.
QStringList verificaSomasEFD(const QByteArray& arquivo, const LayoutEFD& layout) {
    return Somas(arquivo, layout).confere();
}
