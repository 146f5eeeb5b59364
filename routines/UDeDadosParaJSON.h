#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

// Maps a dataset column to a field of a JSON document (the ERP's bank-collection integration; this module
// carries the lists but reads none of them).
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(ANomeColunaDataSet), NomeColunaAPI(ANomeColunaAPI),
          TipoDoCampoJSON(ATipoDoCampoJSon) {}
    void SetNomeColunaDataSet(const QString& v) { NomeColunaDataSet = v; }
    void SetNomeColunaAPI(const QString& v) { NomeColunaAPI = v; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { TipoDoCampoJSON = v; }

    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// A string list whose entries are keyed by the dataset column and own one item each.
using ListaDeDadosParaJSON = std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>>;

struct ListasDeDadosParaJSON {
    ListaDeDadosParaJSON titulo;        // title and payer fields
    ListaDeDadosParaJSON tipoImpressao; // print type
    ListaDeDadosParaJSON cedente;       // assignor (keys only)
    ListaDeDadosParaJSON conta;         // account (keys only)
    ListaDeDadosParaJSON convenio;      // agreement (keys only)
};

// Built at load, freed at unload.
ListasDeDadosParaJSON* listasDeDadosParaJSON();
void criaListasDeDadosParaJSON();
void liberaListasDeDadosParaJSON();
