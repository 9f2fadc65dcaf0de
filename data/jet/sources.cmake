set(ZEV_JET_SOURCES
  jet/translator.h jet/translator.cpp
  jet/tokenizer.h jet/tokenizer.cpp
  jet/ast.h
  jet/parser.h jet/parser.cpp
  jet/emitter.h jet/emit_expr.cpp jet/emit_query.cpp jet/emit_functions.cpp
  jet/emit_dialect.cpp
  jet/emit_joins.cpp jet/emit_predicates.cpp
)
