-- PKG_INCONSISTENCIA_CONTABIL: inconsistencies of a failed online accounting posting.

CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- Records the inconsistencies of the posting that failed, for the error screen's list.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO korva_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM korva_fis.inconsistencia_contabil_pendente
$$;

-- Forgets the posting's state.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
    LANGUAGE sql
AS $$ DELETE FROM korva_fis.inconsistencia_contabil_pendente $$;
