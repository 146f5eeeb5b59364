/*
 * Keeps the catalogue of an EFD layout: a list of records, and blocks whose ordered steps name
 * either a record or an action. Records live once in m_registros and refer to their parent by
 * code, while steps refer to records by name, so removals must clean both sides. A layout is built
 * with novoBloco, adiciona and insere, then adapted by replacing or removing records; imprime
 * walks the result as text. Misuse such as a duplicate or unknown code throws std::logic_error.
 */
#include "efd/CatalogoEFD.h"

#include <stdexcept>

namespace efd {

namespace {

// Being noreturn, it lets registroMutavel end on this call without a return value.
[[noreturn]] void semRegistro(const QString& codigo) {
    throw std::logic_error(QStringLiteral("EFD: no record %1 in the catalogue").arg(codigo).toStdString());
}

QString nomeBusca(Busca b) {
    switch (b) {
    case Busca::Unica:
        return QStringLiteral("unica");
    case Busca::Todas:
        return QStringLiteral("todas");
    case Busca::PorPai:
        return QStringLiteral("por-pai");
    case Busca::Mesclada:
        return QStringLiteral("mesclada");
    }
    return QString();
}

} // namespace

// The reference points into m_registros, so adding or removing records later can invalidate it.
Registro& Leiaute::adiciona(Registro r) {
    if (registro(r.codigo))
        throw std::logic_error(QStringLiteral("EFD: record %1 added twice").arg(r.codigo).toStdString());
    m_registros.append(std::move(r));
    return m_registros.last();
}

// The new record takes the old one's position, and children stay attached because they refer to it
// by code. The check runs before the assignment, so a refusal leaves the old record intact.
Registro& Leiaute::substitui(Registro r) {
    Registro& antigo = registroMutavel(r.codigo);
    // The print would show the replaced query under the name of the one it replaces.
    if (r.sql != antigo.sql && nomeConsulta(r) == nomeConsulta(antigo))
        throw std::logic_error(
            QStringLiteral("EFD: record %1 replaced by another query under the same name").arg(r.codigo).toStdString());
    antigo = std::move(r);
    return antigo;
}

Registro& Leiaute::trocaConsulta(const QString& codigo, const QString& consulta, QString sql) {
    // Works on a copy: edited in place, the old SQL would be gone before substitui could compare
    // it with the new one.
    Registro r = registroMutavel(codigo);
    r.sql = std::move(sql);
    r.consulta = consulta;
    return substitui(std::move(r));
}

// Removes the whole subtree, deepest records first, along with the steps naming them. An unknown
// code changes nothing.
void Leiaute::remove(const QString& codigo) {
    // The codes first: removing a child moves the records after it, and with them the pointers filhos gives.
    QStringList codigosFilhos;
    for (const Registro* filho : filhos(codigo))
        codigosFilhos << filho->codigo;
    for (const QString& filho : std::as_const(codigosFilhos))
        remove(filho);
    m_registros.removeIf([&](const Registro& r) { return r.codigo == codigo; });
    for (Bloco& b : blocos)
        b.passos.removeIf([&](const Passo& p) { return p.ehRegistro && p.nome == codigo; });
}

void Leiaute::removeBloco(const QString& letra) {
    const Bloco* bloco = blocoDe(letra);
    if (!bloco)
        throw std::logic_error(QStringLiteral("EFD: no block %1").arg(letra).toStdString());
    // A copy, because remove() deletes from the block's own step list during the loop.
    const QList<Passo> passos = bloco->passos;
    for (const Passo& p : passos)
        if (p.ehRegistro)
            remove(p.nome);
    blocos.removeIf([&](const Bloco& b) { return b.letra == letra; });
    // Actions named after the block, such as PRE_H for block H, go too, whether in the preparation
    // or in another block.
    const QString ancora = QStringLiteral("PRE_") + letra;
    const auto ehAncora = [&](const Passo& p) { return !p.ehRegistro && p.nome == ancora; };
    preparacao.removeIf(ehAncora);
    for (Bloco& b : blocos)
        b.passos.removeIf(ehAncora);
}

const Registro* Leiaute::registro(const QString& codigo) const {
    for (const Registro& r : m_registros)
        if (r.codigo == codigo)
            return &r;
    return nullptr;
}

Registro& Leiaute::registroMutavel(const QString& codigo) {
    for (Registro& r : m_registros)
        if (r.codigo == codigo)
            return r;
    semRegistro(codigo);
}

QList<const Registro*> Leiaute::filhos(const QString& codigo) const {
    QList<const Registro*> lista;
    for (const Registro& r : m_registros)
        if (r.pai == codigo)
            lista.append(&r);
    return lista;
}

void Bloco::insere(Passo p) {
    // Inserts before the last step, which novoBloco makes the closing record: with two steps the
    // index is 1, and successive calls keep their order.
    const qsizetype fim = passos.isEmpty() ? 0 : passos.size() - 1;
    passos.insert(fim, std::move(p));
}

void Bloco::insereAntes(const QString& nome, Passo p) {
    for (qsizetype i = 0; i < passos.size(); ++i)
        if (passos[i].nome == nome) {
            passos.insert(i, std::move(p));
            return;
        }
    throw std::logic_error(QStringLiteral("EFD: no step %1 in block %2").arg(nome, letra).toStdString());
}

Bloco& Leiaute::novoBloco(const QString& letra, const QString& sqlAbertura) {
    Bloco b;
    b.letra = letra;
    adiciona(Registro{.codigo = b.abertura(), .campos = 2, .sql = sqlAbertura, .busca = Busca::Unica});
    adiciona(Registro{.codigo = b.fechamento(), .campos = 2});
    // The efd:: qualifier is needed, since plain registro would find the member function that
    // looks records up.
    b.passos << efd::registro(b.abertura()) << efd::registro(b.fechamento());
    blocos.append(std::move(b));
    return blocos.last();
}

// An explicit parent wins. Otherwise C001 and C990 hang from 0000, and a record that is a block's
// step hangs from that block's opening. Empty means no parent.
QString Leiaute::paiHierarquico(const Registro& r) const {
    if (!r.pai.isEmpty())
        return r.pai;
    if (r.codigo == QLatin1String("0000") || r.codigo == QLatin1String("9999"))
        return QString();
    if (r.codigo.endsWith(QLatin1String("001")) || r.codigo.endsWith(QLatin1String("990")))
        return QStringLiteral("0000");
    for (const Bloco& b : blocos)
        for (const Passo& p : b.passos)
            if (p.ehRegistro && p.nome == r.codigo)
                return b.abertura();
    return QString();
}

Bloco& Leiaute::bloco(const QString& letra) {
    for (Bloco& b : blocos)
        if (b.letra == letra)
            return b;
    throw std::logic_error(QStringLiteral("EFD: no block %1").arg(letra).toStdString());
}

const Bloco* Leiaute::blocoDe(const QString& letra) const {
    for (const Bloco& b : blocos)
        if (b.letra == letra)
            return &b;
    return nullptr;
}

// Returns a reference so the caller can replace the action. The preparation is searched first, so
// a name there hides the same one in a block.
std::function<void(ExecucaoEFD&)>& Leiaute::acao(const QString& nome) {
    for (Passo& p : preparacao)
        if (!p.ehRegistro && p.nome == nome)
            return p.acao;
    for (Bloco& b : blocos)
        for (Passo& p : b.passos)
            if (!p.ehRegistro && p.nome == nome)
                return p.acao;
    throw std::logic_error(QStringLiteral("EFD: no step %1").arg(nome).toStdString());
}

// An explicit name precedes the one derived from the code, so two different queries for one record
// need distinct explicit names to pass substitui.
QString Leiaute::nomeConsulta(const Registro& r) {
    if (!r.consulta.isEmpty())
        return r.consulta;
    if (!r.sql.isEmpty())
        return QStringLiteral("Q_Registro") + r.codigo;
    return r.escreve ? QStringLiteral("escreve") : QStringLiteral("-");
}

QStringList Leiaute::imprime() const {
    QStringList linhas;
    // Depth first: each record is followed by its children in catalogue order. Records reached by
    // neither a step nor a parent are not printed.
    std::function<void(const Registro&)> imprimeRegistro = [&](const Registro& r) {
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(r.codigo)
                      .arg(r.campos > 0 ? r.campos : r.camposFim)
                      .arg(paiHierarquico(r).isEmpty() ? QStringLiteral("-") : paiHierarquico(r),
                           nomeBusca(r.busca), nomeConsulta(r));
        for (const Registro* f : filhos(r.codigo))
            imprimeRegistro(*f);
    };
    for (const Bloco& b : blocos)
        for (const Passo& p : b.passos)
            if (p.ehRegistro) {
                const Registro* r = registro(p.nome);
                if (!r)
                    semRegistro(p.nome);
                imprimeRegistro(*r);
            }
    return linhas;
}

} // namespace efd
