-- Nova GIA of Mato Grosso do Sul and Mato Grosso: the stock class of a material family (the MT stock
-- values) and the text of an XML element's value.

-- The GIA stock class of a material family: 'PR' raw material, 'ME' goods, 'PA' finished products, 'PE'
-- products in elaboration, 'MC' consumption material, 'BA' fixed assets. A row with CODIGO_EMPRESA applies
-- only to that company's invoices; a row without it to every company.
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_classificacao_material_gia;
CREATE TABLE IF NOT EXISTS korva_fis.classificacao_material_gia (
    id_classificacao_material_gia  numeric PRIMARY KEY DEFAULT nextval('korva_fis.sq_classificacao_material_gia'),
    codigo_familia                 numeric NOT NULL,
    codigo_empresa                 numeric REFERENCES korva_fis.empresa ON DELETE CASCADE,
    tipo                           varchar(2) NOT NULL CHECK (tipo IN ('PR', 'ME', 'PA', 'PE', 'MC', 'BA'))
);
CREATE UNIQUE INDEX IF NOT EXISTS classificacao_material_gia_uk
    ON korva_fis.classificacao_material_gia (codigo_familia, COALESCE(codigo_empresa, -1));

-- The text of an XML element: "&" and "<" as character data requires; a line break or tab as a blank.
CREATE OR REPLACE FUNCTION korva.xml_texto(p_texto text) RETURNS varchar
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT replace(replace(korva.linha_unica(COALESCE(p_texto, '')), '&', '&amp;'), '<', '&lt;') $$;

-- A GIA amount of the MT XML: two decimals, a point, no grouping or padding; null counts as 0.
CREATE OR REPLACE FUNCTION korva.gia_decimal(p_valor numeric) RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT korva.fmt_decimal(COALESCE(p_valor, 0), 2) $$;

-- The stock of a company by GIA class up to a period's end: per class the taxed, exempt and other values
-- before the period's first day (initial) and up to its last day (final), entries adding and exits taking
-- away, invoices classed through their material's family. Every class has its row (0 without invoices).
-- p_grupo 1 takes the invoices of every company of the CNPJ and the entries' GIA-other IPI over the period.
CREATE OR REPLACE FUNCTION korva_fis.gia_estoque(p_codigo_empresa numeric, p_inicio date, p_fim date,
                                                 p_grupo integer)
    RETURNS TABLE (tipo varchar, inicial_tributada numeric, inicial_isenta numeric, inicial_outras numeric,
                   final_tributada numeric, final_isenta numeric, final_outras numeric)
    LANGUAGE sql STABLE
AS $$
    WITH mov AS (
        SELECT c.tipo, d.data_saida_entrada < p_inicio AS antes,
               COALESCE(d.base_calculo_icms, 0) + COALESCE(d.base_calculo_ipi, 0) AS tributada,
               COALESCE(d.valor_icms_isentas, 0) + COALESCE(d.valor_ipi_isentas, 0) AS isenta,
               COALESCE(d.valor_icms_outras, 0)
                 + CASE WHEN p_grupo = 1 AND d.data_saida_entrada >= p_inicio THEN COALESCE(d.valor_ipi_outras_gia, 0)
                        ELSE COALESCE(d.valor_ipi_outras, 0) END AS outras
          FROM korva_fis.v_nota_entrada_icms d
          JOIN korva_mat.material m ON m.codigo_material = d.codigo_material
          JOIN korva_fis.classificacao_material_gia c
            ON c.codigo_familia = m.codigo_familia AND (c.codigo_empresa IS NULL OR c.codigo_empresa = d.codigo_empresa)
         WHERE d.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_grupo))
           AND d.data_saida_entrada <= p_fim AND d.situacao_nfe NOT IN ('C', 'G')
        UNION ALL
        SELECT c.tipo, d.data_emissao < p_inicio, -COALESCE(d.base_calculo_icms, 0),
               -COALESCE(d.valor_icms_isentas, 0), -COALESCE(d.valor_icms_outras, 0)
          FROM korva_fis.v_nota_saida_icms d
          JOIN korva_mat.material m ON m.codigo_material = d.codigo_material
          JOIN korva_fis.classificacao_material_gia c
            ON c.codigo_familia = m.codigo_familia AND (c.codigo_empresa IS NULL OR c.codigo_empresa = d.codigo_empresa)
         WHERE d.codigo_empresa IN (SELECT korva_fis.empresas_grupo(p_codigo_empresa, p_grupo))
           AND d.data_emissao <= p_fim AND d.situacao_nfe NOT IN ('C', 'G')
    )
    SELECT CAST(t.tipo AS varchar),
           COALESCE(sum(m.tributada) FILTER (WHERE m.antes), 0), COALESCE(sum(m.isenta) FILTER (WHERE m.antes), 0),
           COALESCE(sum(m.outras) FILTER (WHERE m.antes), 0), COALESCE(sum(m.tributada), 0),
           COALESCE(sum(m.isenta), 0), COALESCE(sum(m.outras), 0)
      FROM (VALUES ('PR'), ('ME'), ('PA'), ('PE'), ('MC'), ('BA')) t (tipo)
      LEFT JOIN mov m ON m.tipo = t.tipo
     GROUP BY t.tipo
$$;
