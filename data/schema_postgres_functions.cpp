// The jet_* functions of the server: what the file engine registers on every connection
// (sql_functions.cpp), written in SQL and PL/pgSQL with the same results. The regional settings
// are the clinic's: Turkish (decimal comma, "DD.MM.YYYY" dates, "HH:MM:SS" times).
//
// Case mappings go through the libc collation "C.utf8" (one character to one, as the program
// maps them); the Turkish alphabetical order is computed here as a sort key (jet_trkey), since
// the server's Turkish collation orders accented letters and punctuation differently.

#include <QStringList>

namespace zev::schema {

namespace {

const char* const kFunctions[] = {
    // Folding for comparisons that ignore case: I, ı, İ and i are one letter.
    R"(CREATE FUNCTION jet_fold(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN lower(translate(s, 'Iİı', 'iii') COLLATE "C.utf8"))",

    R"(CREATE FUNCTION jet_ucase(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN upper(translate(s, 'iı', 'İI') COLLATE "C.utf8"))",

    R"(CREATE FUNCTION jet_lcase(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN lower(translate(s, 'Iİ', 'ıi') COLLATE "C.utf8"))",

    // A number as "&" writes it: whole numbers as digits, others in the shortest form that reads
    // back the same, with the decimal comma, in exponent form where that is shorter.
    R"(CREATE FUNCTION jet_numtext(v double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE SET extra_float_digits = 1 AS $$
DECLARE
  m text[];
  digits text;
  decpt integer;
  n integer;
  e integer;
  fixed text;
  sci text;
BEGIN
  IF v = trunc(v) AND abs(v) < 1e15 THEN
    RETURN CAST(CAST(v AS bigint) AS text);
  END IF;
  m := regexp_match(CAST(abs(v) AS text), '^([0-9]+)(?:\.([0-9]+))?(?:e([+-][0-9]+))?$');
  IF m IS NULL THEN
    RETURN CAST(v AS text);
  END IF;
  e := coalesce(CAST(m[3] AS integer), 0);
  digits := m[1] || coalesce(m[2], '');
  decpt := length(m[1]) + e;
  decpt := decpt - (length(digits) - length(ltrim(digits, '0')));
  digits := rtrim(ltrim(digits, '0'), '0');
  n := length(digits);
  IF decpt <= 0 THEN
    fixed := '0,' || repeat('0', -decpt) || digits;
  ELSIF decpt < n THEN
    fixed := left(digits, decpt) || ',' || substr(digits, decpt + 1);
  ELSE
    fixed := digits || repeat('0', decpt - n);
  END IF;
  sci := left(digits, 1) || CASE WHEN n > 1 THEN ',' || substr(digits, 2) ELSE '' END
         || 'E' || CASE WHEN decpt - 1 < 0 THEN '-' ELSE '+' END || lpad(CAST(abs(decpt - 1) AS text), 2, '0');
  RETURN CASE WHEN v < 0 THEN '-' ELSE '' END || CASE WHEN length(sci) < length(fixed) THEN sci ELSE fixed END;
END
$$)",

    // The text of a value as "&" and the text functions see it.
    R"(CREATE FUNCTION jet_text(v text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN v)",
    R"(CREATE FUNCTION jet_text(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN jet_numtext(v))",
    R"(CREATE FUNCTION jet_text(v bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CAST(v AS text))",
    R"(CREATE FUNCTION jet_text(v integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CAST(v AS text))",
    R"(CREATE FUNCTION jet_text(v smallint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CAST(v AS text))",
    R"(CREATE FUNCTION jet_text(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN jet_numtext(CAST(v AS double precision)))",
    R"(CREATE FUNCTION jet_text(v boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CAST(CAST(v AS integer) AS text))",

    // The parts of a date and time {year, month, day, hour, minute, second}, or NULL for a text
    // that is no valid date. iso: the stored and ISO forms; otherwise also day first
    // ("23.12.2026", "23/12/2026 14:05").
    R"(CREATE FUNCTION jet_dateparts(s text, iso boolean) RETURNS integer[]
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  m text[];
  p integer[];
BEGIN
  m := regexp_match(s, '^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?\s*$');
  IF m IS NOT NULL THEN
    p := ARRAY[m[1], m[2], m[3], coalesce(m[4], '0'), coalesce(m[5], '0'), coalesce(m[6], '0')]::integer[];
  ELSIF NOT iso THEN
    m := regexp_match(s, '^\s*(\d{1,2})[./-](\d{1,2})[./-](\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$');
    IF m IS NULL THEN
      RETURN NULL;
    END IF;
    p := ARRAY[m[3], m[2], m[1], coalesce(m[4], '0'), coalesce(m[5], '0'), coalesce(m[6], '0')]::integer[];
  ELSE
    RETURN NULL;
  END IF;
  IF p[1] < 1 OR p[2] NOT BETWEEN 1 AND 12 OR p[3] < 1 OR p[4] > 23 OR p[5] > 59 OR p[6] > 59
     OR p[3] > extract(day FROM make_date(p[1], p[2], 1) + interval '1 month' - interval '1 day') THEN
    RETURN NULL;
  END IF;
  RETURN p;
END
$$)",

    R"(CREATE FUNCTION jet_storage(p integer[]) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN lpad(CAST(p[1] AS text), 4, '0') || '-' || lpad(CAST(p[2] AS text), 2, '0') || '-'
       || lpad(CAST(p[3] AS text), 2, '0')
       || CASE WHEN p[4] = 0 AND p[5] = 0 AND p[6] = 0 THEN ''
               ELSE ' ' || lpad(CAST(p[4] AS text), 2, '0') || ':' || lpad(CAST(p[5] AS text), 2, '0')
                    || ':' || lpad(CAST(p[6] AS text), 2, '0') END)",

    // A stored date in the regional form; any other text unchanged.
    R"(CREATE FUNCTION jet_datetext(s text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p integer[] := jet_dateparts(s, true);
BEGIN
  IF p IS NULL THEN
    RETURN s;
  END IF;
  RETURN lpad(CAST(p[3] AS text), 2, '0') || '.' || lpad(CAST(p[2] AS text), 2, '0') || '.'
         || CAST(p[1] AS text)
         || CASE WHEN p[4] = 0 AND p[5] = 0 AND p[6] = 0 THEN ''
                 ELSE ' ' || lpad(CAST(p[4] AS text), 2, '0') || ':' || lpad(CAST(p[5] AS text), 2, '0')
                      || ':' || lpad(CAST(p[6] AS text), 2, '0') END;
END
$$)",

    // A date given as text (or a day number) in its stored form; blank is NULL.
    R"(CREATE FUNCTION jet_todate(s text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p integer[];
BEGIN
  IF btrim(s) = '' THEN
    RETURN NULL;
  END IF;
  p := jet_dateparts(s, false);
  IF p IS NULL THEN
    RAISE EXCEPTION 'Data type mismatch in criteria expression.';
  END IF;
  IF p[1] NOT BETWEEN 100 AND 9999 THEN
    RAISE EXCEPTION 'Overflow.';
  END IF;
  RETURN jet_storage(p);
END
$$)",

    // 30.12.1899 is day 0; the fraction is the time of day (below zero counted backwards).
    R"(CREATE FUNCTION jet_todate(days double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  whole double precision;
  ms bigint;
  d date;
  t timestamp;
BEGIN
  IF NOT (days >= -657434.0 AND days < 2958466.0) THEN
    RAISE EXCEPTION 'Overflow.';
  END IF;
  whole := trunc(days);
  ms := round(abs(days - whole) * 86400000.0);
  d := date '1899-12-30' + CAST(whole AS integer);
  IF ms >= 86400000 THEN
    d := d + 1;
    ms := 0;
  END IF;
  IF extract(year FROM d) NOT BETWEEN 100 AND 9999 THEN
    RAISE EXCEPTION 'Overflow.';
  END IF;
  t := d + ms * interval '1 millisecond';
  RETURN jet_storage(ARRAY[extract(year FROM t), extract(month FROM t), extract(day FROM t),
                           extract(hour FROM t), extract(minute FROM t), floor(extract(second FROM t))]::integer[]);
END
$$)",

    // A number written in the regional form ("1.234,5", "144,5") or plainly ("144.5"); NULL for
    // a text that is no number.
    R"(CREATE FUNCTION jet_parsenum(s text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  t text := btrim(s, E' \t\n\r\f\v');
BEGIN
  IF t ~ '^[+-]?([0-9]{1,3}(\.[0-9]{3})+|[0-9]+)(,[0-9]*)?([eE][+-]?[0-9]+)?$'
     OR t ~ '^[+-]?,[0-9]+([eE][+-]?[0-9]+)?$' THEN
    RETURN CAST(replace(replace(t, '.', ''), ',', '.') AS double precision);
  END IF;
  IF t ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RETURN CAST(t AS double precision);
  END IF;
  RETURN NULL;
END
$$)",

    R"(CREATE FUNCTION jet_tonum(s text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  v double precision;
BEGIN
  IF btrim(s) = '' THEN
    RETURN NULL;
  END IF;
  v := jet_parsenum(s);
  IF v IS NULL THEN
    RAISE EXCEPTION 'Data type mismatch in criteria expression.';
  END IF;
  RETURN v;
END
$$)",
    R"(CREATE FUNCTION jet_tonum(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN v)",

    // A stored date as its day number.
    R"(CREATE FUNCTION jet_oadate(s text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p integer[] := jet_dateparts(s, true);
  days double precision;
  frac double precision;
BEGIN
  IF p IS NULL THEN
    RAISE EXCEPTION 'Data type mismatch in criteria expression.';
  END IF;
  days := make_date(p[1], p[2], p[3]) - date '1899-12-30';
  frac := (p[4] * 3600 + p[5] * 60 + p[6]) / 86400.0;
  RETURN CASE WHEN days >= 0 THEN days + frac ELSE days - frac END;
END
$$)",
    R"(CREATE FUNCTION jet_oadate(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN v)",

    // Halves to even, also where the decimal form of a half is a little off (2.675).
    R"(CREATE FUNCTION jet_round(v double precision, digits bigint) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  scale double precision := power(10.0::double precision, coalesce(digits, 0));
  x double precision := v * scale;
  r double precision := round(x);
  lower double precision;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  IF abs(abs(x - trunc(x)) - 0.5) < 1e-9 THEN
    lower := floor(x);
    r := CASE WHEN lower - 2 * floor(lower / 2) = 0 THEN lower ELSE lower + 1 END;
  END IF;
  RETURN r / scale;
END
$$)",
    R"(CREATE FUNCTION jet_round(v text, digits bigint) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN jet_round(jet_tonum(v), digits))",

    // CInt, CLng, CByte: halves to even; outside the type's range an overflow.
    R"(CREATE FUNCTION jet_whole(v double precision, lo double precision, hi double precision) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  r double precision := jet_round(v, 0);
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  IF NOT (r >= lo AND r <= hi) THEN
    RAISE EXCEPTION 'Overflow.';
  END IF;
  RETURN CAST(r AS bigint);
END
$$)",
    R"(CREATE FUNCTION jet_whole(v text, lo double precision, hi double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN jet_whole(jet_tonum(v), lo, hi))",

    // A number with a fixed count of decimals, with or without the thousands' points.
    R"(CREATE FUNCTION jet_fixed(v double precision, decimals integer, grouped boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  t text := CAST(round(CAST(v AS numeric), decimals) AS text);
  sign text := '';
  whole text;
  frac text := '';
  out text := '';
BEGIN
  IF left(t, 1) = '-' THEN
    sign := '-';
    t := substr(t, 2);
  END IF;
  whole := split_part(t, '.', 1);
  IF position('.' IN t) > 0 THEN
    frac := ',' || split_part(t, '.', 2);
  END IF;
  IF grouped THEN
    WHILE length(whole) > 3 LOOP
      out := '.' || right(whole, 3) || out;
      whole := left(whole, length(whole) - 3);
    END LOOP;
  END IF;
  RETURN sign || whole || out || frac;
END
$$)",

    // Format() of a date with the patterns DD, MM, YYYY, HH, NN, SS (and "Short Date",
    // "General Date", "Long Time").
    R"(CREATE FUNCTION jet_formatdate(p integer[], fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  f text := upper(fmt COLLATE "C.utf8");
  out text := '';
  i integer := 1;
  n integer;
  c text;
  v integer;
BEGIN
  IF f = 'SHORT DATE' THEN
    RETURN lpad(CAST(p[3] AS text), 2, '0') || '.' || lpad(CAST(p[2] AS text), 2, '0') || '.' || CAST(p[1] AS text);
  END IF;
  IF f = 'GENERAL DATE' THEN
    RETURN jet_datetext(jet_storage(p));
  END IF;
  IF f = 'LONG TIME' THEN
    RETURN lpad(CAST(p[4] AS text), 2, '0') || ':' || lpad(CAST(p[5] AS text), 2, '0') || ':' || lpad(CAST(p[6] AS text), 2, '0');
  END IF;
  WHILE i <= length(f) LOOP
    c := substr(f, i, 1);
    n := 1;
    WHILE i + n <= length(f) AND substr(f, i + n, 1) = c LOOP
      n := n + 1;
    END LOOP;
    IF c = 'Y' THEN
      out := out || CASE WHEN n >= 3 THEN CAST(p[1] AS text) ELSE lpad(CAST(p[1] % 100 AS text), 2, '0') END;
    ELSIF c IN ('D', 'M', 'H', 'N', 'S') THEN
      v := CASE c WHEN 'D' THEN p[3] WHEN 'M' THEN p[2] WHEN 'H' THEN p[4] WHEN 'N' THEN p[5] ELSE p[6] END;
      out := out || CASE WHEN n >= 2 THEN lpad(CAST(v AS text), 2, '0') ELSE CAST(v AS text) END;
    ELSE
      out := out || repeat(c, n);
    END IF;
    i := i + n;
  END LOOP;
  RETURN out;
END
$$)",

    R"(CREATE FUNCTION jet_formatnum(v double precision, fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  dot integer := position('.' IN fmt);
  decimals integer;
BEGIN
  IF lower(fmt) IN ('fixed', 'standard') THEN
    RETURN jet_fixed(v, 2, true);
  END IF;
  IF position('0' IN fmt) > 0 OR position('#' IN fmt) > 0 THEN
    decimals := CASE WHEN dot = 0 THEN 0 ELSE length(fmt) - dot END;
    RETURN jet_fixed(jet_round(v, decimals), decimals, position(',' IN fmt) > 0);
  END IF;
  RETURN jet_numtext(v);
END
$$)",

    R"(CREATE FUNCTION jet_format(v double precision, fmt text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN CASE WHEN v IS NULL THEN NULL ELSE jet_formatnum(v, fmt) END)",

    R"(CREATE FUNCTION jet_format(v text, fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  p integer[];
  n double precision;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  p := jet_dateparts(v, true);
  IF p IS NOT NULL THEN
    RETURN jet_formatdate(p, fmt);
  END IF;
  n := jet_parsenum(v);
  IF n IS NULL THEN
    RETURN v;
  END IF;
  RETURN jet_formatnum(n, fmt);
END
$$)",

    // The sort key of the Turkish alphabetical order: the letters' places in the alphabet (case
    // ignored) first, then case and code point as tie-breaks, compared as bytes. Spaces come
    // first, then punctuation and symbols, digits, the Turkish letters, other letters.
    R"(CREATE FUNCTION jet_trkey(s text) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  prim bytea := '';
  tie bytea := '';
  c text;
  lc text;
  cp integer;
  lcp integer;
  w integer;
  p integer;
  u integer;
BEGIN
  FOR i IN 1 .. length(s) LOOP
    c := substr(s, i, 1);
    cp := ascii(c);
    IF cp > 65535 THEN
      -- two UTF-16 halves, each ordered as a symbol
      FOREACH u IN ARRAY ARRAY[55296 + ((cp - 65536) >> 10), 56320 + ((cp - 65536) & 1023)] LOOP
        prim := prim || substring(int4send(1001 + (u & 1023)) FROM 2 FOR 3);
        tie := tie || substring(int4send(u) FROM 2 FOR 3);
      END LOOP;
      CONTINUE;
    END IF;
    IF cp < 128 THEN
      -- ASCII: every letter is one of the alphabet's
      lcp := CASE WHEN cp BETWEEN 65 AND 90 AND cp <> 73 THEN cp + 32 WHEN cp = 73 THEN 305 ELSE cp END;
      p := CASE WHEN lcp BETWEEN 97 AND 122 OR lcp = 305 THEN 3000 + strpos('abcçdefgğhıijklmnoöpqrsştuüvwxyz', chr(lcp))
                WHEN cp BETWEEN 48 AND 57 THEN 2000 + cp - 48
                WHEN cp = 32 OR cp BETWEEN 9 AND 13 THEN 0
                ELSE 1000 + cp END;
      prim := prim || substring(int4send(p + 1) FROM 2 FOR 3);
      tie := tie || substring(int4send(CASE WHEN lcp <> cp THEN 65536 ELSE 0 END + cp) FROM 2 FOR 3);
      CONTINUE;
    END IF;
    lc := CASE c WHEN 'İ' THEN 'i' ELSE lower(c COLLATE "C.utf8") END;
    lcp := ascii(lc);
    w := strpos('abcçdefgğhıijklmnoöpqrsştuüvwxyz', lc);
    IF w > 0 THEN
      p := 3000 + w;
    ELSIF c ~ '^[[:digit:]]$' COLLATE "und-x-icu" THEN
      p := 2000 + cp % 16;
    ELSIF cp = 133 OR cp = 160 OR c ~ '^[[:space:]]$' COLLATE "und-x-icu" THEN
      p := 0;
    ELSIF c ~ '^[[:alpha:]]$' COLLATE "und-x-icu" THEN
      p := 4000 + lcp;
    ELSE
      p := 1000 + (cp & 1023);
    END IF;
    prim := prim || substring(int4send(p + 1) FROM 2 FOR 3);
    tie := tie || substring(int4send(CASE WHEN lcp <> cp THEN 65536 ELSE 0 END + cp) FROM 2 FOR 3);
  END LOOP;
  RETURN prim || '\x000000'::bytea || tie;
END
$$)",

    // After inserts into a table with a numbered key: its numbering continues past the highest
    // key given (TG_ARGV[0] names the key column).
    R"(CREATE FUNCTION jet_keys_seen() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  seq text := pg_get_serial_sequence(quote_ident(TG_TABLE_SCHEMA) || '.' || quote_ident(TG_TABLE_NAME), TG_ARGV[0]);
  top bigint;
  last bigint;
  called boolean;
BEGIN
  EXECUTE format('SELECT max(%I) FROM added', TG_ARGV[0]) INTO top;
  IF top IS NULL OR seq IS NULL THEN
    RETURN NULL;
  END IF;
  EXECUTE format('SELECT last_value, is_called FROM %s', seq) INTO last, called;
  IF top > last OR (top = last AND NOT called) THEN
    PERFORM setval(seq, top, true);
  END IF;
  RETURN NULL;
END
$$)",
};

}  // namespace

QStringList postgresFunctionStatements()
{
    QStringList out;
    for (const char* f : kFunctions)
        out << QString::fromUtf8(f);
    return out;
}

}  // namespace zev::schema
