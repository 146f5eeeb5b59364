-- PKG_ERRO: the user text shown for a raw error message. The data layer's messages carry the SQLSTATE after
-- the severity ("ERROR:  23505: duplicate key ..."); messages without one (the module's own) are shown as
-- they are.

CREATE SCHEMA IF NOT EXISTS pkg_erro;

CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    partes text[];
    estado text;
    texto  text;
    nome   text;
    restricao text;
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    partes := regexp_match(p_mensagem, '^[A-Z]+:\s+([0-9A-Z]{5}):\s+([^\n]*)(.*)$', 's');
    IF partes IS NULL THEN
        RETURN p_mensagem;
    END IF;
    estado := partes[1];
    texto := partes[2];
    nome := substring(texto FROM '"([^"]+)"');
    restricao := substring(texto FROM 'constraint "([^"]+)"');

    RETURN CASE
        WHEN estado = 'P0001' THEN texto -- a refusal raised by the ERP's own routines
        WHEN estado = '23505' THEN
            'Registro já cadastrado: a chave informada já existe' ||
            COALESCE(' (' || restricao || ')', '') || '. Verifique!'
        WHEN estado = '23503' AND texto LIKE 'update or delete on%' THEN
            'O registro não pode ser excluído ou alterado: existem registros dependentes dele' ||
            COALESCE(' (' || restricao || ')', '') || '.'
        WHEN estado = '23503' THEN
            'O registro relacionado informado não existe' || COALESCE(' (' || restricao || ')', '') || '. Verifique!'
        WHEN estado = '23502' THEN
            'Campo obrigatório não informado' || COALESCE(': ' || nome, '') || '.'
        WHEN estado = '23514' THEN
            'Valor não permitido pela regra' || COALESCE(' ' || restricao, '') || '. Verifique!'
        WHEN estado = '22001' THEN 'O valor informado é maior que o tamanho do campo. Verifique!'
        WHEN estado = '22003' THEN 'O valor informado está fora do limite do campo. Verifique!'
        WHEN estado = '22012' THEN 'Divisão por zero.'
        WHEN estado IN ('22007', '22008') THEN 'Data ou hora inválida. Verifique!'
        WHEN estado = '22P02' THEN 'Valor inválido para o tipo do campo. Verifique!'
        WHEN estado = '40P01' THEN
            'Conflito com outro usuário que altera os mesmos registros. Repita a operação.'
        WHEN estado = '40001' THEN 'A operação conflitou com a de outro usuário. Repita a operação.'
        WHEN estado = '55P03' THEN 'Registro em uso por outro usuário. Tente novamente em instantes.'
        WHEN estado = '57014' THEN 'Operação cancelada.'
        WHEN estado IN ('42501', '28000', '28P01') THEN 'Usuário sem permissão para esta operação.'
        WHEN estado LIKE '08%' OR estado LIKE '57P%' THEN 'Falha na comunicação com o banco de dados.'
        WHEN estado = '42P01' THEN 'Tabela ou visão inexistente' || COALESCE(': ' || nome, '') || '.'
        WHEN estado = '42703' THEN 'Coluna inexistente' || COALESCE(': ' || nome, '') || '.'
        WHEN estado = '42883' THEN 'Função ou procedimento inexistente no banco de dados.'
        WHEN estado = '53100' OR estado = '53200' THEN 'O servidor do banco de dados está sem recursos.'
        ELSE 'Erro no banco de dados: ' || texto
    END;
END
$$;
