/*
 * Loads the EFD layout tables from CSV and checks the bytes of an EFD file against them. A layout
 * has to be loaded first: carrega reads its table through carregaTabela and adds the records it
 * borrows from another layout. verificaArquivoEFD then decodes the bytes into Linha entries and
 * walks them once in file order, because declarations, open parents and block counts depend on
 * what came before. Comparisons that need the whole file follow that walk. A table that cannot be
 * read or merged throws, while faults in the checked file are collected as texts and the walk goes
 * on.
 */
#include "tests/efd/VerificadorEFD.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QSet>
#include <stdexcept>

#ifndef KORVA_EFD_LAYOUTS
// The build may define this as the table directory. It must be a string literal, since
// carregaTabela joins it to the file name at compile time; the fallback is relative to the working
// directory.
#define KORVA_EFD_LAYOUTS "."
#endif

// Gives the position in campos, which is also the field's position in a split line. Callers use -1
// to learn that a record has no COD_SIT, COD_MOD or IND_OPER.
int RegistroLayoutEFD::indice(const QString& nome) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome == nome)
            return i;
    return -1;
}

QHash<QString, OutroLayoutEFD> registrosDeOutroLayout() {
    return {{QStringLiteral("009"),
             {QStringLiteral("010"),
              {"0210", "K001", "K100", "K200", "K220", "K230", "K235", "K250", "K255", "K990"}}}};
}

LayoutEFD LayoutEFD::carrega(const QString& codigo) {
    LayoutEFD layout = carregaTabela(codigo);
    // The hash is returned by value, so it is kept in a local: the iterator taken from it below
    // would otherwise outlive it.
    const QHash<QString, OutroLayoutEFD> outros = registrosDeOutroLayout();
    const auto outro = outros.constFind(codigo);
    if (outro != outros.cend()) {
        const LayoutEFD tabela = carregaTabela(outro->layout);
        for (const QString& r : outro->registros) {
            // Both conditions guard the list in registrosDeOutroLayout: a record the layout
            // already has must not be overwritten by another layout's rows, and a listed record
            // must exist in the table it is borrowed from.
            if (layout.registros.contains(r) || !tabela.registros.contains(r))
                throw std::logic_error(
                    QStringLiteral("%1 from layout %2: not a record only %2 has").arg(r, outro->layout).toStdString());
            layout.registros.insert(r, tabela.registros.value(r));
            // The mark exempts a borrowed opening record from the missing-record check: a 009 file
            // without K001 passes, a 010 file without it does not.
            layout.registros[r].deOutroLayout = outro->layout;
        }
    }
    return layout;
}

// Builds the records from one CSV row per field. Rows are split on plain commas with no quoting,
// so no column may contain a comma, and each row needs at least 15 columns.
LayoutEFD LayoutEFD::carregaTabela(const QString& codigo) {
    QFile f(QStringLiteral(KORVA_EFD_LAYOUTS "/layout_%1.csv").arg(codigo));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + f.fileName()).toStdString());
    LayoutEFD layout;
    layout.codigo = codigo;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Row 0 is the header.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString linha = QString::fromUtf8(linhas[i]).trimmed();
        if (linha.isEmpty())
            continue;
        // cod_ver,record,block,level,parent,occurrence,field_no,field_name,type,size,exact_size,decimals,
        // required,required_entrada,required_saida,...
        const QStringList c = linha.split(QLatin1Char(','));
        // The first row of a record creates its entry and later rows append to it. Fields keep the
        // order of the rows, not of numero, so the table must list them in the order a line
        // carries them.
        RegistroLayoutEFD& r = layout.registros[c[1]];
        r.codigo = c[1];
        r.bloco = c[2];
        r.nivel = c[3].toInt();
        r.pai = c[4];
        r.ocorrencia = c[5];
        CampoLayoutEFD campo;
        campo.numero = c[6].toInt();
        campo.nome = c[7];
        campo.tipo = c[8].isEmpty() ? QLatin1Char('C') : c[8][0];
        campo.tamanho = c[9].toInt();
        campo.exato = c[10] == QLatin1String("Y");
        // An empty column becomes -1, which confereCampo treats as no decimals allowed.
        campo.decimais = c[11].isEmpty() ? -1 : c[11].toInt();
        campo.obrigatorio = c[12];
        campo.obrigatorioEntrada = c[13];
        campo.obrigatorioSaida = c[14];
        r.campos.append(campo);
    }
    return layout;
}

namespace {

// Only the positions matter: a block must have a higher index than the one before it. The order is
// not alphabetical, as 1 comes after K.
const QStringList ordemBlocos = {QStringLiteral("0"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("G"),
                                 QStringLiteral("H"), QStringLiteral("K"), QStringLiteral("1"),
                                 QStringLiteral("9")};

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Which declaration a field's value refers to.
QString declaracaoDe(const QString& campo) {
    // Names are matched whole, and an empty result means the field refers to no declaration. A new
    // referring field has to be added here, or its values go unchecked.
    if (campo == QLatin1String("COD_PART"))
        return QStringLiteral("0150");
    if (campo == QLatin1String("COD_ITEM") || campo == QLatin1String("COD_ITEM_ORI") ||
        campo == QLatin1String("COD_ITEM_DEST") || campo == QLatin1String("COD_INS_SUBST") ||
        campo == QLatin1String("COD_ITEM_COMP") || campo == QLatin1String("COD_ITEM_IPM"))
        return QStringLiteral("0200");
    if (campo == QLatin1String("UNID") || campo == QLatin1String("UNID_INV") || campo == QLatin1String("UNID_CONV"))
        return QStringLiteral("0190");
    if (campo == QLatin1String("COD_NAT"))
        return QStringLiteral("0400");
    if (campo == QLatin1String("COD_INF"))
        return QStringLiteral("0450");
    if (campo == QLatin1String("COD_OBS"))
        return QStringLiteral("0460");
    if (campo == QLatin1String("COD_CCUS"))
        return QStringLiteral("0600");
    return QString();
}

// The field each declaring record declares.
const QMap<QString, QString> declarados = {
    {QStringLiteral("0150"), QStringLiteral("COD_PART")}, {QStringLiteral("0200"), QStringLiteral("COD_ITEM")},
    {QStringLiteral("0190"), QStringLiteral("UNID")},     {QStringLiteral("0400"), QStringLiteral("COD_NAT")},
    {QStringLiteral("0450"), QStringLiteral("COD_INF")},  {QStringLiteral("0460"), QStringLiteral("COD_OBS")},
    {QStringLiteral("0600"), QStringLiteral("COD_CCUS")},
};

// Fields a document of COD_SIT 02 to 08 still fills.
const QSet<QString> identificacao = {
    QStringLiteral("REG"),     QStringLiteral("IND_OPER"), QStringLiteral("IND_EMIT"), QStringLiteral("COD_MOD"),
    QStringLiteral("COD_SIT"), QStringLiteral("SER"),      QStringLiteral("NUM_DOC"),  QStringLiteral("CHV_NFE"),
    QStringLiteral("CHV_CTE"), QStringLiteral("CHV_DOCE"),
};

// Empty text is not a number, which is how "12," with nothing after the comma is rejected.
bool soDigitos(const QString& t) {
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return !t.isEmpty();
}

// Returns the first fault of a value, or an empty string when there is none. Empty values pass
// here because whether a field may be empty depends on the rest of its line, which the caller
// judges.
QString confereCampo(const CampoLayoutEFD& campo, const QString& valor) {
    if (valor.isEmpty())
        return QString();
    if (campo.tipo == QLatin1Char('N')) {
        const qsizetype virgula = valor.indexOf(QLatin1Char(','));
        QString inteiro = virgula < 0 ? valor : valor.left(virgula);
        const QString decimais = virgula < 0 ? QString() : valor.mid(virgula + 1);
        // One leading minus is dropped before the digit test, so it does not count towards the
        // size; a second one fails as not a number.
        if (inteiro.startsWith(QLatin1Char('-')))
            inteiro.remove(0, 1);
        if (!soDigitos(inteiro) || (virgula >= 0 && !soDigitos(decimais)))
            return QStringLiteral("%1 não é número: \"%2\"").arg(campo.nome, valor);
        // Decimals of -1 count as 0, so "5,0" is refused in an integer field, while "5,1" passes
        // where one or more are declared.
        if (virgula >= 0 && decimais.size() > qMax(campo.decimais, 0))
            return QStringLiteral("%1 com decimais demais: \"%2\"").arg(campo.nome, valor);
        const qsizetype digitos = inteiro.size() + decimais.size();
        // The size counts digits on both sides of the comma but neither comma nor sign: "-1234,50"
        // has 6.
        if (campo.tamanho > 0 && (campo.exato ? digitos != campo.tamanho : digitos > campo.tamanho))
            return QStringLiteral("%1 com tamanho %2: \"%3\"").arg(campo.nome).arg(digitos).arg(valor);
        // The digit and size tests let "31022023" through; only the calendar check finds that
        // February has no 31st.
        if (campo.nome.startsWith(QLatin1String("DT_")) && campo.tamanho == 8 &&
            !QDate::fromString(valor, QStringLiteral("ddMMyyyy")).isValid())
            return QStringLiteral("%1 não é data: \"%2\"").arg(campo.nome, valor);
        return QString();
    }
    // Decoding makes one character of each byte, so this length is also the length in bytes.
    if (campo.tamanho > 0 && (campo.exato ? valor.size() != campo.tamanho : valor.size() > campo.tamanho))
        return QStringLiteral("%1 com tamanho %2: \"%3\"").arg(campo.nome).arg(valor.size()).arg(valor);
    return QString();
}

// One framed line. campos keeps the record code at position 0, so its positions match those of the
// layout's fields and campos[1] is the first value after the code.
struct Linha {
    int numero = 0;
    QString codigo;
    QStringList campos;
};

} // namespace

// Works in three stages: decode and split all lines, walk them with running state, then compare
// totals. A line that fails the framing, record or field count test skips the later checks, since
// their positions could not be relied on.
QStringList verificaArquivoEFD(const QByteArray& arquivo, const LayoutEFD& layout, bool somas) {
    QStringList problemas;
    const auto problema = [&](int numero, const QString& codigo, const QString& texto) {
        // Code and text go in with a single arg call, so a percent sign inside a file's value is
        // not taken for a placeholder.
        problemas << QStringLiteral("linha %1 (%2): %3").arg(numero).arg(codigo, texto);
    };

    // Lines, each ending in CR LF, with no other CR or LF.
    QList<Linha> linhas;
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < arquivo.size()) {
        ++numero;
        const qsizetype fim = arquivo.indexOf("\r\n", inicio);
        const QByteArray bytes = arquivo.mid(inicio, fim < 0 ? -1 : fim - inicio);
        if (fim < 0)
            problema(numero, QString(), QStringLiteral("última linha sem CR LF"));
        // Stepping past the CR LF makes a file that ends in one stop here, without an extra empty
        // line.
        inicio = fim < 0 ? arquivo.size() : fim + 2;
        QString texto;
        for (const char b : bytes) {
            const uchar u = uchar(b);
            if (u == '\r' || u == '\n')
                problema(numero, QString(), QStringLiteral("CR ou LF dentro da linha"));
            // Only 0x80 to 0x9F need the table; other bytes equal their Unicode code point. Byte
            // 0x80 becomes U+20AC, and 0xE7 stays U+00E7.
            if (u >= 0x80 && u <= 0x9F) {
                if (altos[u - 0x80] == 0)
                    problema(numero, QString(), QStringLiteral("byte %1 fora do Windows-1252").arg(u, 0, 16));
                texto += QChar(altos[u - 0x80]);
            } else {
                texto += QChar(u);
            }
        }
        // The size test catches a lone "|", which both starts and ends with the bar. A rejected
        // line stays out of linhas but has been counted in numero.
        if (!texto.startsWith(QLatin1Char('|')) || !texto.endsWith(QLatin1Char('|')) || texto.size() < 2) {
            problema(numero, QString(), QStringLiteral("sem o enquadramento '|'"));
            continue;
        }
        Linha l;
        l.numero = numero;
        // Without the outer bars, "|0190|DZ||" gives three fields: 0190, DZ and an empty one.
        // Keeping them would add an empty field at each end.
        l.campos = texto.mid(1, texto.size() - 2).split(QLatin1Char('|'));
        l.codigo = l.campos.value(0);
        linhas.append(l);
    }
    // Also reached when no line had the framing. The first() and last() calls below need a line.
    if (linhas.isEmpty()) {
        problemas << QStringLiteral("arquivo vazio");
        return problemas;
    }
    if (linhas.first().codigo != QLatin1String("0000"))
        problema(1, linhas.first().codigo, QStringLiteral("a primeira linha não é 0000"));
    if (linhas.last().codigo != QLatin1String("9999"))
        problema(linhas.last().numero, linhas.last().codigo, QStringLiteral("a última linha não é 9999"));

    QHash<QString, int> contagem;
    QHash<QString, QSet<QString>> declaracoes;
    struct Referencia {
        int numero;
        QString codigo, campo, valor, declaracao;
    };
    QList<Referencia> pendentesBloco0;
    const auto conferePendentes = [&] {
        for (const Referencia& p : std::as_const(pendentesBloco0))
            if (!declaracoes[p.declaracao].contains(p.valor))
                problema(p.numero, p.codigo,
                         QStringLiteral("%1 \"%2\" não declarado no bloco 0 em %3").arg(p.campo, p.valor, p.declaracao));
        // Cleared so that the next block change does not report the same references again.
        pendentesBloco0.clear();
    };
    // Open records by level: code and line number.
    QList<QPair<QString, int>> pilha;
    QHash<QString, int> porPai; // "parent line/code" -> occurrences
    // Starts below every valid index, so block 0 at index 0 counts as moving forward.
    int indiceBloco = -1;
    QString blocoAtual;
    int inicioBloco = 0;      // index in linhas of the block's first line
    int linhasDadosBloco = 0; // lines other than X001 and X990
    QString indicadorBloco;
    QHash<QString, int> vistos9900;
    struct DocumentoSemFilhos {
        int nivel = 0;
        int linha = 0;
        QString sit;
    } semFilhos;
    int inicioBloco9 = -1;

    for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        const auto it = layout.registros.constFind(l.codigo);
        if (it == layout.registros.cend()) {
            problema(l.numero, l.codigo, QStringLiteral("registro desconhecido no leiaute %1").arg(layout.codigo));
            continue;
        }
        const RegistroLayoutEFD& r = *it;
        // Counted before the field count test, so a line with the wrong number of fields still has
        // to appear in its 9900 total. Unknown records are never counted.
        ++contagem[l.codigo];
        if (l.campos.size() != r.campos.size()) {
            problema(l.numero, l.codigo,
                     QStringLiteral("%1 campos, o leiaute tem %2").arg(l.campos.size()).arg(r.campos.size()));
            continue;
        }

        // Fields.
        const int iSit = r.indice(QStringLiteral("COD_SIT"));
        // COD_SIT 06 to 08 relax the required fields like 02 to 05, but only 02 to 05 forbid
        // children further down.
        const bool excecaoSit = iSit >= 0 && QStringList({"02", "03", "04", "05", "06", "07", "08"})
                                                 .contains(l.campos[iSit]);
        const int iMod = r.indice(QStringLiteral("COD_MOD"));
        const bool nfce = iMod >= 0 && l.campos[iMod] == QLatin1String("65");
        const int iOper = r.indice(QStringLiteral("IND_OPER"));
        // The key of an electronic note: NF-e and NFC-e only, whatever flag the table prints (005 to 008
        // print it required).
        const bool notaEletronica = iMod >= 0 && (l.campos[iMod] == QLatin1String("55") || nfce);
        for (int c = 0; c < r.campos.size(); ++c) {
            const CampoLayoutEFD& campo = r.campos[c];
            const QString& valor = l.campos[c];
            if (const QString erro = confereCampo(campo, valor); !erro.isEmpty())
                problema(l.numero, l.codigo, erro);
            // The table's flag is adjusted in steps, and later steps override earlier ones: first
            // the direction, then the model, then the situation. Only O and N are tested at the
            // end, so OC switches both tests off. In a document of COD_SIT 02, an O field outside
            // identificacao may thus be empty, while NUM_DOC keeps its O.
            QString obrig = campo.obrigatorio;
            if (iOper >= 0 && !campo.obrigatorioEntrada.isEmpty())
                obrig = l.campos[iOper] == QLatin1String("0") ? campo.obrigatorioEntrada : campo.obrigatorioSaida;
            if (nfce && campo.nome == QLatin1String("COD_PART"))
                obrig = QStringLiteral("N");
            if (!notaEletronica && campo.nome == QLatin1String("CHV_NFE") && obrig == QLatin1String("O"))
                obrig = QStringLiteral("OC");
            if (excecaoSit && !identificacao.contains(campo.nome) && obrig == QLatin1String("O"))
                obrig = QStringLiteral("OC");
            // A voided number has no access key: the guide's exception fills only its identification without it.
            if (iSit >= 0 && l.campos[iSit] == QLatin1String("05") && campo.nome == QLatin1String("CHV_NFE"))
                obrig = QStringLiteral("OC");
            if (obrig == QLatin1String("O") && valor.isEmpty())
                problema(l.numero, l.codigo, QStringLiteral("%1 obrigatório vazio").arg(campo.nome));
            if (obrig == QLatin1String("N") && !valor.isEmpty() && !excecaoSit)
                problema(l.numero, l.codigo, QStringLiteral("%1 deve ficar vazio").arg(campo.nome));
            // References to block 0. Inside block 0, whose records follow the order of their codes, a record may
            // name what a later record declares (0305's cost centre, 0600), and a child of the declaring record
            // another of its lines (0210's component, a later 0200): that is checked when the block closes.
            const QString decl = declaracaoDe(campo.nome);
            if (!decl.isEmpty() && decl != l.codigo && !valor.isEmpty() && !declaracoes[decl].contains(valor)) {
                if (r.bloco == QLatin1String("0") && (decl > l.codigo || r.pai == decl))
                    pendentesBloco0.append({l.numero, l.codigo, campo.nome, valor, decl});
                else
                    problema(l.numero, l.codigo,
                             QStringLiteral("%1 \"%2\" não declarado antes em %3").arg(campo.nome, valor, decl));
            }
        }
        if (const auto d = declarados.constFind(l.codigo); d != declarados.cend()) {
            // The layout's table must name this field in the declaring record, as the index is
            // used directly.
            const QString valor = l.campos[r.indice(*d)];
            if (declaracoes[l.codigo].contains(valor))
                problema(l.numero, l.codigo, QStringLiteral("%1 \"%2\" declarado duas vezes").arg(*d, valor));
            declaracoes[l.codigo].insert(valor);
        }

        // A cancelled, denied or voided document (C100, D100 of COD_SIT 02 to 05) is its line alone.
        if (semFilhos.nivel > 0 && r.nivel > semFilhos.nivel)
            problema(l.numero, l.codigo,
                     QStringLiteral("filho de um documento de COD_SIT %1 (linha %2)")
                         .arg(semFilhos.sit)
                         .arg(semFilhos.linha));
        else if (r.nivel <= semFilhos.nivel)
            semFilhos = DocumentoSemFilhos();
        // Set after the test above, so a document is never taken for its own child. A next
        // document at the same level first clears the old mark, then may set its own.
        if ((l.codigo == QLatin1String("C100") || l.codigo == QLatin1String("D100")) && iSit >= 0 &&
            QStringList({"02", "03", "04", "05"}).contains(l.campos[iSit]))
            semFilhos = DocumentoSemFilhos{r.nivel, l.numero, l.campos[iSit]};

        // Hierarchy and occurrence.
        if (r.nivel == 0) {
            // pilha[n] holds the open record of level n, so a level 0 record closes everything and
            // starts the stack again.
            pilha = {{l.codigo, l.numero}};
        } else if (pilha.size() < r.nivel || pilha[r.nivel - 1].first != r.pai) {
            // A misplaced record is not pushed, so the lines after it are still judged against the
            // last parents that fitted.
            problema(l.numero, l.codigo, QStringLiteral("fora do registro pai %1").arg(r.pai));
        } else {
            // Shrinking closes earlier siblings and their children. With levels 0 to 3 open,
            // another level 3 record cuts the stack to three entries, leaving its parent last.
            pilha.resize(r.nivel);
            // The parent's line number is part of the key, so the count starts afresh under each
            // parent, even one with the same code.
            const QString chave = QStringLiteral("%1/%2").arg(pilha.last().second).arg(l.codigo);
            const int vezes = ++porPai[chave];
            if ((r.ocorrencia == QLatin1String("1") || r.ocorrencia == QLatin1String("1:1")) && vezes > 1)
                problema(l.numero, l.codigo, QStringLiteral("ocorre mais de uma vez (%1)").arg(r.ocorrencia));
            pilha.append({l.codigo, l.numero});
        }

        // Blocks: order, frame, indicator and count.
        if (r.bloco != blocoAtual) {
            // Leaving a block is when forward references of block 0 can be settled, as all its
            // declarations have been read by then.
            conferePendentes();
            // A block that comes back has an index no higher than the current one and is reported.
            // A block not listed gives -1, which is reported too.
            const int novo = int(ordemBlocos.indexOf(r.bloco));
            if (novo <= indiceBloco)
                problema(l.numero, l.codigo, QStringLiteral("bloco %1 fora de ordem").arg(r.bloco));
            indiceBloco = novo;
            blocoAtual = r.bloco;
            inicioBloco = i;
            linhasDadosBloco = 0;
            indicadorBloco.clear();
            // 0000 is let through because it stands before 0001 and so is the first line of block
            // 0.
            if (l.codigo != QLatin1String("0000") && l.codigo != r.bloco + QLatin1String("001"))
                problema(l.numero, l.codigo, QStringLiteral("o bloco %1 não abre com %1001").arg(r.bloco));
        }
        if (l.codigo == r.bloco + QLatin1String("001")) {
            indicadorBloco = l.campos.value(1);
        } else if (l.codigo == r.bloco + QLatin1String("990") && r.bloco != QLatin1String("9")) {
            // Counts from the block's first line to this one, both included: opened at index 10
            // and closed at index 14 gives 5. Lines skipped as unknown or with a wrong field count
            // are included, since the index runs over them.
            const int esperado = i - inicioBloco + 1;
            if (l.campos.value(1) != QString::number(esperado))
                problema(l.numero, l.codigo, QStringLiteral("QTD_LIN %1, o bloco tem %2 linhas")
                                                 .arg(l.campos.value(1))
                                                 .arg(esperado));
            const bool temDados = linhasDadosBloco > 0;
            // Indicator 0 must go with data lines and any other value with none. A missing opening
            // record leaves the indicator empty, which counts as no data.
            if ((indicadorBloco == QLatin1String("0")) != temDados)
                problema(l.numero, l.codigo,
                         QStringLiteral("indicador %1 do bloco %2 com %3 linhas de dados")
                             .arg(indicadorBloco, r.bloco)
                             .arg(linhasDadosBloco));
        } else if (l.codigo != QLatin1String("0000") && l.codigo != QLatin1String("9990") &&
                   l.codigo != QLatin1String("9999")) {
            ++linhasDadosBloco;
        }
        if (l.codigo == QLatin1String("9001"))
            inicioBloco9 = i;
        if (l.codigo == QLatin1String("9900")) {
            const QString reg = l.campos.value(1);
            if (vistos9900.contains(reg))
                problema(l.numero, l.codigo, QStringLiteral("9900 de %1 repetido").arg(reg));
            vistos9900.insert(reg, l.campos.value(2).toInt());
        }
        if (l.codigo == QLatin1String("9990") && inicioBloco9 >= 0) {
            // Block 9's own count runs to the end of the file, so it includes 9999, which comes
            // after 9990. With 200 lines and 9001 at index 180, it is 20.
            const int esperado = int(linhas.size()) - inicioBloco9;
            if (l.campos.value(1) != QString::number(esperado))
                problema(l.numero, l.codigo, QStringLiteral("QTD_LIN_9 %1, esperado %2")
                                                 .arg(l.campos.value(1))
                                                 .arg(esperado));
        }
        // Compared with numero, the lines read from the file, so lines without the framing count
        // here although linhas lacks them.
        if (l.codigo == QLatin1String("9999") && l.campos.value(1) != QString::number(numero))
            problema(l.numero, l.codigo,
                     QStringLiteral("QTD_LIN %1, o arquivo tem %2 linhas").arg(l.campos.value(1)).arg(numero));
    }

    // Settles what is still pending when the file ends inside block 0 and no block change has done
    // it.
    conferePendentes();
    // Every block of the layout, and block 9's counts.
    for (const RegistroLayoutEFD& r : layout.registros)
        if (r.codigo.endsWith(QLatin1String("001")) && r.nivel == 1 && r.deOutroLayout.isEmpty() &&
            !contagem.contains(r.codigo))
            problemas << QStringLiteral("falta o registro %1").arg(r.codigo);
    // Each record code found, block 9's own included, needs a 9900 line with its exact count; -1
    // in the text means there is none. QHash has no fixed order, so neither have these texts.
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (vistos9900.value(it.key(), -1) != it.value())
            problemas << QStringLiteral("9900 de %1: %2, o arquivo tem %3")
                             .arg(it.key())
                             .arg(vistos9900.value(it.key(), -1))
                             .arg(it.value());
    // The opposite direction: a 9900 line for a code that was never counted, even one that gives a
    // total of 0.
    for (auto it = vistos9900.cbegin(); it != vistos9900.cend(); ++it)
        if (!contagem.contains(it.key()))
            problemas << QStringLiteral("9900 de %1 que não está no arquivo").arg(it.key());
    // Gets the raw bytes again, not the lines split here, and its texts come after the structural
    // ones.
    if (somas)
        problemas << verificaSomasEFD(arquivo, layout);
    return problemas;
}
