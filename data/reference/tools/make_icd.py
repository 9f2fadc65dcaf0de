#!/usr/bin/env python3
"""Writes the diagnosis reference tables of data/reference:

  t_tani_icd.tsv        ICD-10 chapter II (C00-D48), category and sub-category rows
  t_tani_icd_diger.tsv  ICD-10 codes offered as comorbidities
  t_tani_patoloji.tsv   histopathology types per ICD_ALT
  t_evre_hersey.tsv     TNM combinations and their stage group (AJCC 8th edition)

and the generated part of CODES.md (the list of corrected Turkish titles).

Usage:  make_icd.py ICD10_NEOPLASMS_CSV

The CSV has the columns kod, aciklama_tr, aciklama_en (WHO ICD-10 2019, chapter II,
with a Turkish translation).  The .tsv files this script writes are committed and loaded
by zev-makedb; the build does not run this script.  Python 3 standard library only.
"""

import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REF = os.path.dirname(HERE)

# Column lengths of the schema (data/schema.cpp) that the rows must respect.
LEN_PATOLOJI_ICD_ALT = 10
LEN_EVRE_TNM = 7
LEN_EVRE = 15
LEN_HASTA_TNM = 5          # t_hasta_tanim.T/N/M take the chosen value
LEN_ICD_TEXT = 255
LEN_ICD_EVRE_TANIM = 50
LEN_DIGER_KODU = 50


class DataError(Exception):
    pass


def check(cond, msg):
    if not cond:
        raise DataError(msg)


def tsv_field(v):
    if v is None:
        return "\\N"
    s = str(v)
    check("\t" not in s and "\n" not in s and "\\" not in s, "bad character in %r" % s)
    return s


def write_tsv(name, comments, columns, rows):
    path = os.path.join(REF, name)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for c in comments:
            f.write("# " + c + "\n" if c else "#\n")
        f.write("\t".join(columns) + "\n")
        for r in rows:
            check(len(r) == len(columns), "%s: row %r" % (name, r))
            f.write("\t".join(tsv_field(v) for v in r) + "\n")
    return len(rows)


def no_quote(text, where):
    # The program puts some of these texts into SQL unquoted-escaped; an apostrophe would
    # break the statement, so none of the delivered texts may contain one.
    check("'" not in text and "\u2019" not in text, "%s: apostrophe in %r" % (where, text))


# ---------------------------------------------------------------------------------------
# ICD-10 diagnoses (t_tani_icd)
# ---------------------------------------------------------------------------------------
#
# NAMES holds the reviewed Turkish title of every code whose source title is changed:
# "code|new title|reason".  The reason is one or more keys of REASONS separated by "+",
# optionally followed by "+" and free text.  Codes that are not listed keep the source
# title unchanged.

REASONS = {
    "YER": "organ/site first: the lead \"Malign neoplazm:\" (\"Benign neoplazm:\", "
           "\"İn situ karsinom:\" …) is replaced by the organ followed by the behaviour, "
           "so that the list, the incremental search and the name search by organ "
           "(\"meme\", \"akciğer\") find every sub-code of the organ",
    "KIS": "\"in situ karsinom\" → \"karsinoma in situ\", the form Turkish pathology "
           "reports and clinics use (duktal karsinoma in situ, mesane karsinoma in situ)",
    "DAV": "\"davranışı belirsiz veya bilinmeyen\" → \"belirsiz veya bilinmeyen davranışlı\"",
    "LN": "\"lenf düğümü\" → \"lenf nodu\", the term used in Turkish clinics and reports",
    "MET": "\"metastazı\" added so that the name search for \"metastaz\" finds the "
           "secondary-neoplasm codes",
    "ENT": "entity first where clinicians look the tumour up by its name, not by its "
           "site (malign melanom, Kaposi sarkomu, benign lipomatöz neoplazm, melanositik "
           "nevüs, uterus leiomiyomu, melanoma in situ), the site after a comma",
    "MIS": "\"in situ melanom\" → \"melanoma in situ\", the form of Turkish "
           "dermatopathology reports",
    "UM": "Latin \"-ium\" spelling as in clinical use and in the diagnosis group names "
          "(endometrium, miyometrium, parametrium)",
}

NAMES_PARTS = []

NAMES_PARTS.append("""
C00.0|Dudak malign neoplazmı, dış üst dudak|YER
C00.1|Dudak malign neoplazmı, dış alt dudak|YER
C00.2|Dudak malign neoplazmı, dış dudak, tanımlanmamış|YER
C00.3|Dudak malign neoplazmı, üst dudak iç yüzü|YER
C00.4|Dudak malign neoplazmı, alt dudak iç yüzü|YER
C00.5|Dudak malign neoplazmı, dudak iç yüzü, tanımlanmamış|YER
C00.6|Dudak malign neoplazmı, dudak komissürü|YER
C00.8|Dudak malign neoplazmı, sınırları aşan lezyon|YER
C00.9|Dudak malign neoplazmı, tanımlanmamış|YER
C02.0|Dil malign neoplazmı, dorsal yüz|YER
C02.1|Dil malign neoplazmı, dil kenarı|YER
C02.2|Dil malign neoplazmı, ventral yüz|YER
C02.3|Dil malign neoplazmı, ön üçte iki, kısmı tanımlanmamış|YER
C02.4|Dil malign neoplazmı, lingual tonsil|YER
C02.8|Dil malign neoplazmı, sınırları aşan lezyon|YER
C02.9|Dil malign neoplazmı, tanımlanmamış|YER
C03.0|Dişeti malign neoplazmı, üst dişeti|YER
C03.1|Dişeti malign neoplazmı, alt dişeti|YER
C03.9|Dişeti malign neoplazmı, tanımlanmamış|YER
C04.0|Ağız tabanı malign neoplazmı, ön ağız tabanı|YER
C04.1|Ağız tabanı malign neoplazmı, yan ağız tabanı|YER
C04.8|Ağız tabanı malign neoplazmı, sınırları aşan lezyon|YER
C04.9|Ağız tabanı malign neoplazmı, tanımlanmamış|YER
C05.0|Damak malign neoplazmı, sert damak|YER
C05.1|Damak malign neoplazmı, yumuşak damak|YER
C05.2|Damak malign neoplazmı, uvula|YER
C05.8|Damak malign neoplazmı, sınırları aşan lezyon|YER
C05.9|Damak malign neoplazmı, tanımlanmamış|YER
C06.0|Ağız malign neoplazmı, yanak (bukkal) mukozası|YER
C06.1|Ağız malign neoplazmı, ağız vestibülü|YER
C06.2|Ağız malign neoplazmı, retromolar bölge|YER
C06.8|Ağız malign neoplazmı, ağzın diğer ve tanımlanmamış kısımlarının sınırları aşan lezyonu|YER
C06.9|Ağız malign neoplazmı, tanımlanmamış|YER
C08.0|Büyük tükürük bezi malign neoplazmı, submandibular bez|YER
C08.1|Büyük tükürük bezi malign neoplazmı, sublingual bez|YER
C08.8|Büyük tükürük bezi malign neoplazmı, sınırları aşan lezyon|YER
C08.9|Büyük tükürük bezi malign neoplazmı, tanımlanmamış|YER
C09.0|Tonsil malign neoplazmı, tonsil fossası|YER
C09.1|Tonsil malign neoplazmı, tonsil plikası (ön, arka)|YER
C09.8|Tonsil malign neoplazmı, sınırları aşan lezyon|YER
C09.9|Tonsil malign neoplazmı, tanımlanmamış|YER
C10.0|Orofarenks malign neoplazmı, vallekula|YER
C10.1|Orofarenks malign neoplazmı, epiglotun ön yüzü|YER
C10.2|Orofarenks malign neoplazmı, yan duvar|YER
C10.3|Orofarenks malign neoplazmı, arka duvar|YER
C10.4|Orofarenks malign neoplazmı, brankiyal yarık|YER
C10.8|Orofarenks malign neoplazmı, sınırları aşan lezyon|YER
C10.9|Orofarenks malign neoplazmı, tanımlanmamış|YER
C11.0|Nazofarenks malign neoplazmı, üst duvar|YER
C11.1|Nazofarenks malign neoplazmı, arka duvar|YER
C11.2|Nazofarenks malign neoplazmı, yan duvar|YER
C11.3|Nazofarenks malign neoplazmı, ön duvar|YER
C11.8|Nazofarenks malign neoplazmı, sınırları aşan lezyon|YER
C11.9|Nazofarenks malign neoplazmı, tanımlanmamış|YER
C13.0|Hipofarenks malign neoplazmı, postkrikoid bölge|YER
C13.1|Hipofarenks malign neoplazmı, ariepiglottik plika, hipofaringeal yüz|YER
C13.2|Hipofarenks malign neoplazmı, arka duvar|YER
C13.8|Hipofarenks malign neoplazmı, sınırları aşan lezyon|YER
C13.9|Hipofarenks malign neoplazmı, tanımlanmamış|YER
C14.0|Farenks malign neoplazmı, tanımlanmamış|YER
C14.2|Waldeyer halkası malign neoplazmı|YER
C14.8|Dudak, ağız boşluğu ve farenks malign neoplazmı, sınırları aşan lezyon|YER
C15.0|Özofagus malign neoplazmı, servikal özofagus|YER
C15.1|Özofagus malign neoplazmı, torasik özofagus|YER
C15.2|Özofagus malign neoplazmı, abdominal özofagus|YER
C15.3|Özofagus malign neoplazmı, üst üçte bir|YER
C15.4|Özofagus malign neoplazmı, orta üçte bir|YER
C15.5|Özofagus malign neoplazmı, alt üçte bir|YER
C15.8|Özofagus malign neoplazmı, sınırları aşan lezyon|YER
C15.9|Özofagus malign neoplazmı, tanımlanmamış|YER
C16.0|Mide malign neoplazmı, kardiya (gastroözofageal bileşke)|YER+the WHO title of C16.0 includes the gastro-oesophageal junction; named so that junction tumours are coded here
C16.1|Mide malign neoplazmı, fundus|YER
C16.2|Mide malign neoplazmı, korpus|YER
C16.3|Mide malign neoplazmı, antrum|YER+"pilor antrumu" is not used clinically; the pyloric antrum is simply "antrum"
C16.4|Mide malign neoplazmı, pilor|YER
C16.5|Mide malign neoplazmı, küçük kurvatur, tanımlanmamış|YER
C16.6|Mide malign neoplazmı, büyük kurvatur, tanımlanmamış|YER
C16.8|Mide malign neoplazmı, sınırları aşan lezyon|YER
C16.9|Mide malign neoplazmı, tanımlanmamış|YER
C17.0|İnce bağırsak malign neoplazmı, duodenum|YER
C17.1|İnce bağırsak malign neoplazmı, jejunum|YER
C17.2|İnce bağırsak malign neoplazmı, ileum|YER
C17.3|İnce bağırsak malign neoplazmı, Meckel divertikülü|YER
C17.8|İnce bağırsak malign neoplazmı, sınırları aşan lezyon|YER
C17.9|İnce bağırsak malign neoplazmı, tanımlanmamış|YER
C18.0|Kolon malign neoplazmı, çekum|YER
C18.1|Kolon malign neoplazmı, apendiks|YER
C18.2|Kolon malign neoplazmı, çıkan kolon|YER
C18.3|Kolon malign neoplazmı, hepatik fleksura|YER
C18.4|Kolon malign neoplazmı, transvers kolon|YER
C18.5|Kolon malign neoplazmı, splenik fleksura|YER
C18.6|Kolon malign neoplazmı, inen kolon|YER
C18.7|Kolon malign neoplazmı, sigmoid kolon|YER
C18.8|Kolon malign neoplazmı, sınırları aşan lezyon|YER
C18.9|Kolon malign neoplazmı, tanımlanmamış|YER
C21.0|Anüs malign neoplazmı, tanımlanmamış|YER
C21.1|Anal kanal malign neoplazmı|YER
C21.2|Kloakojenik bölge malign neoplazmı|YER
C21.8|Rektum, anüs ve anal kanal malign neoplazmı, sınırları aşan lezyon|YER
C22.0|Karaciğer malign neoplazmı, hepatoselüler karsinom|YER+"karaciğer hücreli karsinom" is a literal rendering; Turkish clinics say hepatoselüler karsinom (HSK)
C22.1|Karaciğer malign neoplazmı, intrahepatik safra yolu karsinomu (kolanjiyokarsinom)|YER+the clinical name kolanjiyokarsinom added
C22.2|Karaciğer malign neoplazmı, hepatoblastom|YER
C22.3|Karaciğer malign neoplazmı, anjiyosarkom|YER
C22.4|Karaciğer malign neoplazmı, diğer sarkomlar|YER
C22.7|Karaciğer malign neoplazmı, tanımlanmış diğer karsinomlar|YER
C22.9|Karaciğer malign neoplazmı, tanımlanmamış|YER
C24.0|Safra yolu malign neoplazmı, ekstrahepatik safra yolu|YER
C24.1|Vater ampullası malign neoplazmı|YER
C24.8|Safra yolları malign neoplazmı, sınırları aşan lezyon|YER
C24.9|Safra yolları malign neoplazmı, tanımlanmamış|YER
C25.0|Pankreas malign neoplazmı, baş|YER
C25.1|Pankreas malign neoplazmı, gövde|YER
C25.2|Pankreas malign neoplazmı, kuyruk|YER
C25.3|Pankreas malign neoplazmı, pankreas kanalı|YER
C25.4|Pankreas malign neoplazmı, endokrin pankreas (Langerhans adacıkları)|YER+WHO includes the islets of Langerhans here; named so that pancreatic neuroendocrine tumours are coded here
C25.7|Pankreas malign neoplazmı, diğer kısımlar|YER
C25.8|Pankreas malign neoplazmı, sınırları aşan lezyon|YER
C25.9|Pankreas malign neoplazmı, tanımlanmamış|YER
C26.0|Sindirim sistemi malign neoplazmı, bağırsak, kısmı tanımlanmamış|YER
C26.1|Dalak malign neoplazmı|YER
C26.8|Sindirim sistemi malign neoplazmı, sınırları aşan lezyon|YER
C26.9|Sindirim sistemi malign neoplazmı, iyi tanımlanmamış yerler|YER
""")

NAMES_PARTS.append("""
C30.0|Burun boşluğu malign neoplazmı|YER
C30.1|Orta kulak malign neoplazmı|YER
C31.0|Paranazal sinüs malign neoplazmı, maksiller sinüs|YER
C31.1|Paranazal sinüs malign neoplazmı, etmoid sinüs|YER
C31.2|Paranazal sinüs malign neoplazmı, frontal sinüs|YER
C31.3|Paranazal sinüs malign neoplazmı, sfenoid sinüs|YER
C31.8|Paranazal sinüs malign neoplazmı, sınırları aşan lezyon|YER
C31.9|Paranazal sinüs malign neoplazmı, tanımlanmamış|YER
C32.0|Larenks malign neoplazmı, glottis|YER
C32.1|Larenks malign neoplazmı, supraglottis|YER
C32.2|Larenks malign neoplazmı, subglottis|YER
C32.3|Larenks malign neoplazmı, larenks kıkırdakları|YER
C32.8|Larenks malign neoplazmı, sınırları aşan lezyon|YER
C32.9|Larenks malign neoplazmı, tanımlanmamış|YER
C34.0|Bronş ve akciğer malign neoplazmı, ana bronş|YER
C34.1|Bronş ve akciğer malign neoplazmı, üst lob|YER
C34.2|Bronş ve akciğer malign neoplazmı, orta lob|YER
C34.3|Bronş ve akciğer malign neoplazmı, alt lob|YER
C34.8|Bronş ve akciğer malign neoplazmı, sınırları aşan lezyon|YER
C34.9|Bronş ve akciğer malign neoplazmı, tanımlanmamış|YER
C38.0|Kalp malign neoplazmı|YER
C38.1|Mediasten malign neoplazmı, ön mediasten|YER
C38.2|Mediasten malign neoplazmı, arka mediasten|YER
C38.3|Mediasten malign neoplazmı, kısmı tanımlanmamış|YER
C38.4|Plevra malign neoplazmı|YER
C38.8|Kalp, mediasten ve plevra malign neoplazmı, sınırları aşan lezyon|YER
C39.0|Üst solunum yolu malign neoplazmı, kısmı tanımlanmamış|YER
C39.8|Solunum ve intratorasik organlar malign neoplazmı, sınırları aşan lezyon|YER
C39.9|Solunum sistemi malign neoplazmı, iyi tanımlanmamış yerler|YER
C40.0|Kemik malign neoplazmı, skapula ve üst ekstremitenin uzun kemikleri|YER
C40.1|Kemik malign neoplazmı, üst ekstremitenin kısa kemikleri|YER
C40.2|Kemik malign neoplazmı, alt ekstremitenin uzun kemikleri|YER
C40.3|Kemik malign neoplazmı, alt ekstremitenin kısa kemikleri|YER
C40.8|Ekstremite kemik ve eklem kıkırdağı malign neoplazmı, sınırları aşan lezyon|YER
C40.9|Ekstremite kemik ve eklem kıkırdağı malign neoplazmı, tanımlanmamış|YER
C41.0|Kemik malign neoplazmı, kafatası ve yüz kemikleri|YER
C41.1|Kemik malign neoplazmı, mandibula|YER
C41.2|Kemik malign neoplazmı, vertebral kolon|YER
C41.3|Kemik malign neoplazmı, kaburgalar, sternum ve klavikula|YER
C41.4|Kemik malign neoplazmı, pelvis kemikleri, sakrum ve koksiks|YER
C41.8|Kemik ve eklem kıkırdağı malign neoplazmı, sınırları aşan lezyon|YER
C41.9|Kemik ve eklem kıkırdağı malign neoplazmı, tanımlanmamış|YER
C43.0|Malign melanom, dudak|ENT
C43.1|Malign melanom, göz kapağı (kantus dahil)|ENT
C43.2|Malign melanom, kulak ve dış kulak yolu|ENT
C43.3|Malign melanom, yüzün diğer ve tanımlanmamış kısımları|ENT
C43.4|Malign melanom, saçlı deri ve boyun|ENT
C43.5|Malign melanom, gövde|ENT
C43.6|Malign melanom, üst ekstremite (omuz dahil)|ENT
C43.7|Malign melanom, alt ekstremite (kalça dahil)|ENT
C43.8|Malign melanom, derinin sınırları aşan lezyonu|ENT
C43.9|Malign melanom, deri, tanımlanmamış|ENT
C44|Derinin diğer malign neoplazmları (melanom dışı)|"(melanom dışı)" added: the category is the non-melanoma skin cancers
C44.0|Deri malign neoplazmı (melanom dışı), dudak derisi|YER
C44.1|Deri malign neoplazmı (melanom dışı), göz kapağı derisi (kantus dahil)|YER
C44.2|Deri malign neoplazmı (melanom dışı), kulak ve dış kulak yolu derisi|YER
C44.3|Deri malign neoplazmı (melanom dışı), yüzün diğer ve tanımlanmamış kısımlarının derisi|YER
C44.4|Deri malign neoplazmı (melanom dışı), saçlı deri ve boyun derisi|YER
C44.5|Deri malign neoplazmı (melanom dışı), gövde derisi|YER
C44.6|Deri malign neoplazmı (melanom dışı), üst ekstremite derisi (omuz dahil)|YER
C44.7|Deri malign neoplazmı (melanom dışı), alt ekstremite derisi (kalça dahil)|YER
C44.8|Deri malign neoplazmı (melanom dışı), sınırları aşan lezyon|YER
C44.9|Deri malign neoplazmı (melanom dışı), tanımlanmamış|YER
C46.0|Kaposi sarkomu, deri|ENT
C46.1|Kaposi sarkomu, yumuşak doku|ENT
C46.2|Kaposi sarkomu, damak|ENT
C46.3|Kaposi sarkomu, lenf nodları|ENT+LN
C46.7|Kaposi sarkomu, diğer yerler|ENT
C46.8|Kaposi sarkomu, birden çok organ|ENT
C47.0|Periferik sinir malign neoplazmı, baş, yüz ve boyun|YER
C47.1|Periferik sinir malign neoplazmı, üst ekstremite (omuz dahil)|YER
C47.2|Periferik sinir malign neoplazmı, alt ekstremite (kalça dahil)|YER
C47.3|Periferik sinir malign neoplazmı, toraks|YER
C47.4|Periferik sinir malign neoplazmı, abdomen|YER
C47.5|Periferik sinir malign neoplazmı, pelvis|YER
C47.6|Periferik sinir malign neoplazmı, gövde, tanımlanmamış|YER
C47.8|Periferik sinirler ve otonom sinir sistemi malign neoplazmı, sınırları aşan lezyon|YER
C47.9|Periferik sinirler ve otonom sinir sistemi malign neoplazmı, tanımlanmamış|YER
C48.0|Retroperiton malign neoplazmı|YER
C48.1|Periton malign neoplazmı, tanımlanmış kısımlar (omentum, mezenter)|YER+the WHO inclusion terms named so that omental and mesenteric tumours are coded here
C48.2|Periton malign neoplazmı, tanımlanmamış|YER
C48.8|Retroperiton ve periton malign neoplazmı, sınırları aşan lezyon|YER
C49.0|Bağ ve yumuşak doku malign neoplazmı, baş, yüz ve boyun|YER
C49.1|Bağ ve yumuşak doku malign neoplazmı, üst ekstremite (omuz dahil)|YER
C49.2|Bağ ve yumuşak doku malign neoplazmı, alt ekstremite (kalça dahil)|YER
C49.3|Bağ ve yumuşak doku malign neoplazmı, toraks|YER
C49.4|Bağ ve yumuşak doku malign neoplazmı, abdomen|YER
C49.5|Bağ ve yumuşak doku malign neoplazmı, pelvis|YER
C49.6|Bağ ve yumuşak doku malign neoplazmı, gövde, tanımlanmamış|YER
C49.8|Bağ ve yumuşak doku malign neoplazmı, sınırları aşan lezyon|YER
C49.9|Bağ ve yumuşak doku malign neoplazmı, tanımlanmamış|YER
C50.0|Meme malign neoplazmı, meme başı ve areola|YER
C50.1|Meme malign neoplazmı, merkezi (santral) bölüm|YER
C50.2|Meme malign neoplazmı, üst-iç kadran|YER
C50.3|Meme malign neoplazmı, alt-iç kadran|YER
C50.4|Meme malign neoplazmı, üst-dış kadran|YER
C50.5|Meme malign neoplazmı, alt-dış kadran|YER
C50.6|Meme malign neoplazmı, aksiller uzantı (aksiller kuyruk)|YER
C50.8|Meme malign neoplazmı, sınırları aşan lezyon|YER
C50.9|Meme malign neoplazmı, tanımlanmamış|YER
C51.0|Vulva malign neoplazmı, labium majus|YER
C51.1|Vulva malign neoplazmı, labium minus|YER
C51.2|Vulva malign neoplazmı, klitoris|YER
C51.8|Vulva malign neoplazmı, sınırları aşan lezyon|YER
C51.9|Vulva malign neoplazmı, tanımlanmamış|YER
C53.0|Serviks uteri malign neoplazmı, endoserviks|YER
C53.1|Serviks uteri malign neoplazmı, ekzoserviks|YER
C53.8|Serviks uteri malign neoplazmı, sınırları aşan lezyon|YER
C53.9|Serviks uteri malign neoplazmı, tanımlanmamış|YER
C54.0|Korpus uteri malign neoplazmı, istmus uteri (alt uterin segment)|YER+"alt uterin segment", the clinical synonym, added
C54.1|Korpus uteri malign neoplazmı, endometrium|YER+UM
C54.2|Korpus uteri malign neoplazmı, miyometrium|YER+UM
C54.3|Korpus uteri malign neoplazmı, fundus uteri|YER
C54.8|Korpus uteri malign neoplazmı, sınırları aşan lezyon|YER
C54.9|Korpus uteri malign neoplazmı, tanımlanmamış|YER
C57.0|Fallop tüpü malign neoplazmı|YER
C57.1|Geniş ligament (ligamentum latum) malign neoplazmı|YER
C57.2|Yuvarlak ligament malign neoplazmı|YER
C57.3|Parametrium malign neoplazmı|YER+UM
C57.4|Uterus adneksleri malign neoplazmı, tanımlanmamış|YER
C57.7|Kadın genital organları malign neoplazmı, tanımlanmış diğer organlar|YER
C57.8|Kadın genital organları malign neoplazmı, sınırları aşan lezyon|YER
C57.9|Kadın genital organı malign neoplazmı, tanımlanmamış|YER
""")

NAMES_PARTS.append("""
C60.0|Penis malign neoplazmı, prepisyum|YER
C60.1|Penis malign neoplazmı, glans penis|YER
C60.2|Penis malign neoplazmı, penis gövdesi|YER
C60.8|Penis malign neoplazmı, sınırları aşan lezyon|YER
C60.9|Penis malign neoplazmı, tanımlanmamış|YER
C62.0|Testis malign neoplazmı, inmemiş testis|YER
C62.1|Testis malign neoplazmı, inmiş testis|YER
C62.9|Testis malign neoplazmı, tanımlanmamış|YER
C63.0|Epididim malign neoplazmı|YER
C63.1|Spermatik kord malign neoplazmı|YER
C63.2|Skrotum malign neoplazmı|YER
C63.7|Erkek genital organları malign neoplazmı, tanımlanmış diğer organlar|YER
C63.8|Erkek genital organları malign neoplazmı, sınırları aşan lezyon|YER
C63.9|Erkek genital organı malign neoplazmı, tanımlanmamış|YER
C67.0|Mesane malign neoplazmı, trigon|YER
C67.1|Mesane malign neoplazmı, kubbe|YER
C67.2|Mesane malign neoplazmı, yan duvar|YER
C67.3|Mesane malign neoplazmı, ön duvar|YER
C67.4|Mesane malign neoplazmı, arka duvar|YER
C67.5|Mesane malign neoplazmı, mesane boynu|YER
C67.6|Mesane malign neoplazmı, üreter orifisi|YER
C67.7|Mesane malign neoplazmı, urakus|YER
C67.8|Mesane malign neoplazmı, sınırları aşan lezyon|YER
C67.9|Mesane malign neoplazmı, tanımlanmamış|YER
C68.0|Üretra malign neoplazmı|YER
C68.1|Parauretral bez malign neoplazmı|YER
C68.8|Üriner organlar malign neoplazmı, sınırları aşan lezyon|YER
C68.9|Üriner organ malign neoplazmı, tanımlanmamış|YER
C69.0|Göz malign neoplazmı, konjonktiva|YER
C69.1|Göz malign neoplazmı, kornea|YER
C69.2|Göz malign neoplazmı, retina|YER
C69.3|Göz malign neoplazmı, koroid|YER
C69.4|Göz malign neoplazmı, siliyer cisim|YER
C69.5|Göz malign neoplazmı, gözyaşı bezi ve kanalı|YER
C69.6|Göz malign neoplazmı, orbita|YER
C69.8|Göz ve adneksleri malign neoplazmı, sınırları aşan lezyon|YER
C69.9|Göz malign neoplazmı, tanımlanmamış|YER
C70.0|Meninks malign neoplazmı, serebral meninksler|YER
C70.1|Meninks malign neoplazmı, spinal meninksler|YER
C70.9|Meninks malign neoplazmı, tanımlanmamış|YER
C71.0|Beyin malign neoplazmı, serebrum (loblar ve ventriküller hariç)|YER
C71.1|Beyin malign neoplazmı, frontal lob|YER
C71.2|Beyin malign neoplazmı, temporal lob|YER
C71.3|Beyin malign neoplazmı, parietal lob|YER
C71.4|Beyin malign neoplazmı, oksipital lob|YER
C71.5|Beyin malign neoplazmı, serebral ventrikül|YER
C71.6|Beyin malign neoplazmı, serebellum|YER
C71.7|Beyin malign neoplazmı, beyin sapı|YER
C71.8|Beyin malign neoplazmı, sınırları aşan lezyon|YER
C71.9|Beyin malign neoplazmı, tanımlanmamış|YER
C72.0|Omurilik malign neoplazmı|YER
C72.1|Kauda ekina malign neoplazmı|YER
C72.2|Olfaktör sinir malign neoplazmı|YER
C72.3|Optik sinir malign neoplazmı|YER
C72.4|Akustik sinir malign neoplazmı|YER
C72.5|Kraniyal sinir malign neoplazmı, diğer ve tanımlanmamış|YER
C72.8|Beyin ve merkezi sinir sistemi malign neoplazmı, sınırları aşan lezyon|YER
C72.9|Merkezi sinir sistemi malign neoplazmı, tanımlanmamış|YER
C74.0|Adrenal bez malign neoplazmı, korteks|YER
C74.1|Adrenal bez malign neoplazmı, medulla|YER
C74.9|Adrenal bez malign neoplazmı, tanımlanmamış|YER
C75.0|Paratiroid bezi malign neoplazmı|YER
C75.1|Hipofiz bezi malign neoplazmı|YER
C75.2|Kraniyofaringeal kanal malign neoplazmı|YER
C75.3|Pineal bez malign neoplazmı|YER
C75.4|Karotis cisimciği malign neoplazmı|YER
C75.5|Aort cisimciği ve diğer paraganglionlar malign neoplazmı|YER
C75.8|Endokrin bez malign neoplazmı, birden çok bez tutulumu (pluriglandüler), tanımlanmamış|YER
C75.9|Endokrin bez malign neoplazmı, tanımlanmamış|YER
C76.0|İyi tanımlanmamış yerlerin malign neoplazmı, baş, yüz ve boyun|YER
C76.1|İyi tanımlanmamış yerlerin malign neoplazmı, toraks|YER
C76.2|İyi tanımlanmamış yerlerin malign neoplazmı, abdomen|YER
C76.3|İyi tanımlanmamış yerlerin malign neoplazmı, pelvis|YER
C76.4|İyi tanımlanmamış yerlerin malign neoplazmı, üst ekstremite|YER
C76.5|İyi tanımlanmamış yerlerin malign neoplazmı, alt ekstremite|YER
C76.7|İyi tanımlanmamış yerlerin malign neoplazmı, diğer iyi tanımlanmamış yerler|YER
C76.8|İyi tanımlanmamış yerlerin malign neoplazmı, sınırları aşan lezyon|YER
C77|Lenf nodlarının sekonder ve tanımlanmamış malign neoplazmı (lenf nodu metastazı)|LN+MET
C77.0|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, baş, yüz ve boyun|YER+LN
C77.1|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, intratorasik|YER+LN
C77.2|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, intraabdominal|YER+LN
C77.3|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, aksiller ve üst ekstremite|YER+LN
C77.4|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, inguinal ve alt ekstremite|YER+LN
C77.5|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, intrapelvik|YER+LN
C77.8|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, birden çok bölge|YER+LN
C77.9|Lenf nodu sekonder ve tanımlanmamış malign neoplazmı, tanımlanmamış|YER+LN
C78.0|Akciğerin sekonder malign neoplazmı (akciğer metastazı)|MET
C78.1|Mediastenin sekonder malign neoplazmı (mediasten metastazı)|MET
C78.2|Plevranın sekonder malign neoplazmı (plevra metastazı)|MET
C78.4|İnce bağırsağın sekonder malign neoplazmı (ince bağırsak metastazı)|MET
C78.5|Kalın bağırsak ve rektumun sekonder malign neoplazmı (kolon ve rektum metastazı)|MET
C78.6|Retroperiton ve peritonun sekonder malign neoplazmı (periton metastazı)|MET
C78.7|Karaciğer ve intrahepatik safra yolunun sekonder malign neoplazmı (karaciğer metastazı)|MET
C79.0|Böbrek ve renal pelvisin sekonder malign neoplazmı (böbrek metastazı)|MET
C79.1|Mesane ile diğer ve tanımlanmamış üriner organların sekonder malign neoplazmı (mesane metastazı)|MET
C79.2|Derinin sekonder malign neoplazmı (deri metastazı)|MET
C79.3|Beyin ve serebral meninkslerin sekonder malign neoplazmı (beyin metastazı)|MET
C79.4|Sinir sisteminin diğer ve tanımlanmamış kısımlarının sekonder malign neoplazmı (sinir sistemi metastazı)|MET
C79.5|Kemik ve kemik iliğinin sekonder malign neoplazmı (kemik metastazı)|MET
C79.6|Overin sekonder malign neoplazmı (over metastazı, Krukenberg tümörü dahil)|MET+Krukenberg tumour named (WHO includes it under C79.6)
C79.7|Adrenal bezin sekonder malign neoplazmı (adrenal metastaz)|MET
C79.8|Tanımlanmış diğer yerlerin sekonder malign neoplazmı (diğer metastazlar)|MET
C79.9|Sekonder malign neoplazm, yeri tanımlanmamış (metastaz, yeri belirtilmemiş)|MET
C80.0|Malign neoplazm, primer yeri bilinmiyor, bu şekilde belirtilmiş (primeri bilinmeyen kanser)|"primeri bilinmeyen kanser" (PBK), the clinical name, added for the name search
C81.4|Lenfositten zengin klasik Hodgkin lenfoma|WHO title "lymphocyte-rich classical Hodgkin lymphoma": "klasik" is part of the name, not a parenthesis
C88.3|İmmünoproliferatif ince bağırsak hastalığı (alfa ağır zincir hastalığı, Akdeniz lenfoması)|clinical names of IPSID added (WHO inclusion term alpha heavy chain disease; "Akdeniz lenfoması" as used in Turkey)
C91.1|Kronik lenfositik lösemi, B hücreli [KLL]|entity first and the Turkish abbreviation KLL, as Turkish clinics write it
C91.3|Prolenfositik lösemi, B hücreli|entity first, as in the rest of C91
C91.6|Prolenfositik lösemi, T hücreli|entity first, as in the rest of C91
C92.4|Akut promiyelositik lösemi [APL]|the Turkish and international clinical abbreviation is APL (AML-M3); "PML" of the English title is the gene name in PML-RARA and confuses
C97|Birden çok bağımsız (primer) yerin malign neoplazmları (multipl primer kanser)|word order of the source was not idiomatic; "multipl primer kanser", the clinical name, added
""")

NAMES_PARTS.append("""
D00|Ağız boşluğu, özofagus ve mide karsinoma in situ|KIS
D00.0|Dudak, ağız boşluğu ve farenks karsinoma in situ|YER+KIS
D00.1|Özofagus karsinoma in situ|YER+KIS
D00.2|Mide karsinoma in situ|YER+KIS
D01|Diğer ve tanımlanmamış sindirim organları karsinoma in situ|KIS
D01.0|Kolon karsinoma in situ|YER+KIS
D01.1|Rektosigmoid bileşke karsinoma in situ|YER+KIS
D01.2|Rektum karsinoma in situ|YER+KIS
D01.3|Anüs ve anal kanal karsinoma in situ|YER+KIS
D01.4|Bağırsağın diğer ve tanımlanmamış kısımları karsinoma in situ|YER+KIS
D01.5|Karaciğer, safra kesesi ve safra yolları karsinoma in situ|YER+KIS
D01.7|Tanımlanmış diğer sindirim organları karsinoma in situ|YER+KIS
D01.9|Sindirim organı karsinoma in situ, tanımlanmamış|YER+KIS
D02|Orta kulak ve solunum sistemi karsinoma in situ|KIS
D02.0|Larenks karsinoma in situ|YER+KIS
D02.1|Trakea karsinoma in situ|YER+KIS
D02.2|Bronş ve akciğer karsinoma in situ|YER+KIS
D02.3|Solunum sisteminin diğer kısımları karsinoma in situ|YER+KIS
D02.4|Solunum sistemi karsinoma in situ, tanımlanmamış|YER+KIS
D03|Melanoma in situ|MIS
D03.0|Melanoma in situ, dudak|ENT+MIS
D03.1|Melanoma in situ, göz kapağı (kantus dahil)|ENT+MIS
D03.2|Melanoma in situ, kulak ve dış kulak yolu|ENT+MIS
D03.3|Melanoma in situ, yüzün diğer ve tanımlanmamış kısımları|ENT+MIS
D03.4|Melanoma in situ, saçlı deri ve boyun|ENT+MIS
D03.5|Melanoma in situ, gövde|ENT+MIS
D03.6|Melanoma in situ, üst ekstremite (omuz dahil)|ENT+MIS
D03.7|Melanoma in situ, alt ekstremite (kalça dahil)|ENT+MIS
D03.8|Melanoma in situ, diğer yerler|ENT+MIS
D03.9|Melanoma in situ, tanımlanmamış|MIS
D04|Deri karsinoma in situ|KIS
D04.0|Deri karsinoma in situ, dudak derisi|YER+KIS
D04.1|Deri karsinoma in situ, göz kapağı derisi (kantus dahil)|YER+KIS
D04.2|Deri karsinoma in situ, kulak ve dış kulak yolu derisi|YER+KIS
D04.3|Deri karsinoma in situ, yüzün diğer ve tanımlanmamış kısımlarının derisi|YER+KIS
D04.4|Deri karsinoma in situ, saçlı deri ve boyun derisi|YER+KIS
D04.5|Deri karsinoma in situ, gövde derisi|YER+KIS
D04.6|Deri karsinoma in situ, üst ekstremite derisi (omuz dahil)|YER+KIS
D04.7|Deri karsinoma in situ, alt ekstremite derisi (kalça dahil)|YER+KIS
D04.8|Deri karsinoma in situ, diğer yerlerin derisi|YER+KIS
D04.9|Deri karsinoma in situ, tanımlanmamış|YER+KIS
D05|Meme karsinoma in situ|KIS
D05.0|Meme karsinoma in situ, lobüler karsinoma in situ (LKİS)|YER+KIS+the clinical abbreviation LKİS added
D05.1|Meme karsinoma in situ, duktal karsinoma in situ (DKİS, intraduktal)|YER+KIS+WHO "intraductal carcinoma in situ" is what every Turkish report calls duktal karsinoma in situ (DKİS)
D05.7|Meme karsinoma in situ, diğer|YER+KIS
D05.9|Meme karsinoma in situ, tanımlanmamış|KIS
D06|Serviks uteri karsinoma in situ (CIN III dahil)|KIS+WHO includes cervical intraepithelial neoplasia grade III (CIN III) here; named so that CIN III is coded here
D06.0|Serviks uteri karsinoma in situ, endoserviks|YER+KIS
D06.1|Serviks uteri karsinoma in situ, ekzoserviks|YER+KIS
D06.7|Serviks uteri karsinoma in situ, serviksin diğer kısımları|YER+KIS
D06.9|Serviks uteri karsinoma in situ, tanımlanmamış|YER+KIS
D07|Diğer ve tanımlanmamış genital organlar karsinoma in situ|KIS
D07.0|Endometrium karsinoma in situ|YER+KIS+UM
D07.1|Vulva karsinoma in situ|YER+KIS
D07.2|Vajina karsinoma in situ|YER+KIS
D07.3|Diğer ve tanımlanmamış kadın genital organları karsinoma in situ|YER+KIS
D07.4|Penis karsinoma in situ|YER+KIS
D07.5|Prostat karsinoma in situ|YER+KIS
D07.6|Diğer ve tanımlanmamış erkek genital organları karsinoma in situ|YER+KIS
D09|Diğer ve tanımlanmamış yerler karsinoma in situ|KIS
D09.0|Mesane karsinoma in situ|YER+KIS
D09.1|Diğer ve tanımlanmamış üriner organlar karsinoma in situ|YER+KIS
D09.2|Göz karsinoma in situ|YER+KIS
D09.3|Tiroid ve diğer endokrin bezler karsinoma in situ|YER+KIS
D09.7|Tanımlanmış diğer yerler karsinoma in situ|KIS
D09.9|Karsinoma in situ, tanımlanmamış|KIS
D10.0|Dudak benign neoplazmı|YER
D10.1|Dil benign neoplazmı|YER
D10.2|Ağız tabanı benign neoplazmı|YER
D10.3|Ağzın diğer ve tanımlanmamış kısımları benign neoplazmı|YER
D10.4|Tonsil benign neoplazmı|YER
D10.5|Orofarenksin diğer kısımları benign neoplazmı|YER
D10.6|Nazofarenks benign neoplazmı|YER
D10.7|Hipofarenks benign neoplazmı|YER
D10.9|Farenks benign neoplazmı, tanımlanmamış|YER
D11.0|Parotis bezi benign neoplazmı|YER
D11.7|Diğer büyük tükürük bezleri benign neoplazmı|YER
D11.9|Büyük tükürük bezi benign neoplazmı, tanımlanmamış|YER
D12.0|Çekum benign neoplazmı|YER
D12.1|Apendiks benign neoplazmı|YER
D12.2|Çıkan kolon benign neoplazmı|YER
D12.3|Transvers kolon benign neoplazmı|YER
D12.4|İnen kolon benign neoplazmı|YER
D12.5|Sigmoid kolon benign neoplazmı|YER
D12.6|Kolon benign neoplazmı, tanımlanmamış (kolon polipozu dahil)|YER+WHO includes adenomatosis and polyposis of the colon here; named
D12.7|Rektosigmoid bileşke benign neoplazmı|YER
D12.8|Rektum benign neoplazmı|YER
D12.9|Anüs ve anal kanal benign neoplazmı|YER
D13.0|Özofagus benign neoplazmı|YER
D13.1|Mide benign neoplazmı|YER
D13.2|Duodenum benign neoplazmı|YER
D13.3|İnce bağırsağın diğer ve tanımlanmamış kısımları benign neoplazmı|YER
D13.4|Karaciğer benign neoplazmı|YER
D13.5|Ekstrahepatik safra yolları benign neoplazmı|YER
D13.6|Pankreas benign neoplazmı|YER
D13.7|Endokrin pankreas benign neoplazmı (adacık hücreli tümör)|YER+WHO inclusion term islet cell tumour named
D13.9|Sindirim sistemi benign neoplazmı, iyi tanımlanmamış yerler|YER
D14.0|Orta kulak, burun boşluğu ve paranazal sinüsler benign neoplazmı|YER
D14.1|Larenks benign neoplazmı|YER
D14.2|Trakea benign neoplazmı|YER
D14.3|Bronş ve akciğer benign neoplazmı|YER
D14.4|Solunum sistemi benign neoplazmı, tanımlanmamış|YER
D15.0|Timus benign neoplazmı|YER
D15.1|Kalp benign neoplazmı|YER
D15.2|Mediasten benign neoplazmı|YER
D15.7|Tanımlanmış diğer intratorasik organlar benign neoplazmı|YER
D15.9|İntratorasik organ benign neoplazmı, tanımlanmamış|YER
D16.0|Kemik benign neoplazmı, skapula ve üst ekstremitenin uzun kemikleri|YER
D16.1|Kemik benign neoplazmı, üst ekstremitenin kısa kemikleri|YER
D16.2|Kemik benign neoplazmı, alt ekstremitenin uzun kemikleri|YER
D16.3|Kemik benign neoplazmı, alt ekstremitenin kısa kemikleri|YER
D16.4|Kemik benign neoplazmı, kafatası ve yüz kemikleri|YER
D16.5|Kemik benign neoplazmı, mandibula|YER+"alt çene kemiği" made "mandibula" as in C41.1
D16.6|Kemik benign neoplazmı, vertebral kolon|YER
D16.7|Kemik benign neoplazmı, kaburgalar, sternum ve klavikula|YER
D16.8|Kemik benign neoplazmı, pelvis kemikleri, sakrum ve koksiks|YER
D16.9|Kemik ve eklem kıkırdağı benign neoplazmı, tanımlanmamış|YER
D17|Benign lipomatöz neoplazm (lipom)|"lipom", the clinical name, added
D17.0|Benign lipomatöz neoplazm, baş, yüz ve boyun derisi ve deri altı dokusu|ENT
D17.1|Benign lipomatöz neoplazm, gövde derisi ve deri altı dokusu|ENT
D17.2|Benign lipomatöz neoplazm, ekstremite derisi ve deri altı dokusu|ENT
D17.3|Benign lipomatöz neoplazm, diğer ve tanımlanmamış yerlerin derisi ve deri altı dokusu|ENT
D17.4|Benign lipomatöz neoplazm, intratorasik organlar|ENT
D17.5|Benign lipomatöz neoplazm, intraabdominal organlar|ENT
D17.6|Benign lipomatöz neoplazm, spermatik kord|ENT
D17.7|Benign lipomatöz neoplazm, diğer yerler|ENT
D19.0|Mezotelyal doku benign neoplazmı, plevra|YER
D19.1|Mezotelyal doku benign neoplazmı, periton|YER
D19.7|Mezotelyal doku benign neoplazmı, diğer yerler|YER
D19.9|Mezotelyal doku benign neoplazmı, tanımlanmamış|YER
D20.0|Retroperiton yumuşak doku benign neoplazmı|YER
D20.1|Periton yumuşak doku benign neoplazmı|YER
D21.0|Bağ ve yumuşak doku benign neoplazmı, baş, yüz ve boyun|YER
D21.1|Bağ ve yumuşak doku benign neoplazmı, üst ekstremite (omuz dahil)|YER
D21.2|Bağ ve yumuşak doku benign neoplazmı, alt ekstremite (kalça dahil)|YER
D21.3|Bağ ve yumuşak doku benign neoplazmı, toraks|YER
D21.4|Bağ ve yumuşak doku benign neoplazmı, abdomen|YER
D21.5|Bağ ve yumuşak doku benign neoplazmı, pelvis|YER
D21.6|Bağ ve yumuşak doku benign neoplazmı, gövde, tanımlanmamış|YER
D21.9|Bağ ve yumuşak doku benign neoplazmı, tanımlanmamış|YER
D22.0|Melanositik nevüs, dudak|ENT
D22.1|Melanositik nevüs, göz kapağı (kantus dahil)|ENT
D22.2|Melanositik nevüs, kulak ve dış kulak yolu|ENT
D22.3|Melanositik nevüs, yüzün diğer ve tanımlanmamış kısımları|ENT
D22.4|Melanositik nevüs, saçlı deri ve boyun|ENT
D22.5|Melanositik nevüs, gövde|ENT
D22.6|Melanositik nevüs, üst ekstremite (omuz dahil)|ENT
D22.7|Melanositik nevüs, alt ekstremite (kalça dahil)|ENT
D22.9|Melanositik nevüs, tanımlanmamış|singular as in the other D22 rows
D23.0|Deri benign neoplazmı, dudak derisi|YER
D23.1|Deri benign neoplazmı, göz kapağı derisi (kantus dahil)|YER
D23.2|Deri benign neoplazmı, kulak ve dış kulak yolu derisi|YER
D23.3|Deri benign neoplazmı, yüzün diğer ve tanımlanmamış kısımlarının derisi|YER
D23.4|Deri benign neoplazmı, saçlı deri ve boyun derisi|YER
D23.5|Deri benign neoplazmı, gövde derisi|YER
D23.6|Deri benign neoplazmı, üst ekstremite derisi (omuz dahil)|YER
D23.7|Deri benign neoplazmı, alt ekstremite derisi (kalça dahil)|YER
D23.9|Deri benign neoplazmı, tanımlanmamış|YER
D25|Uterus leiomiyomu (myom)|"myom", the clinical name, added
D25.0|Uterus leiomiyomu, submukoz|ENT
D25.1|Uterus leiomiyomu, intramural|ENT
D25.2|Uterus leiomiyomu, subseröz|ENT
D26.0|Serviks uteri benign neoplazmı (leiomiyom dışı)|YER+"diğer benign neoplazm" said as "(leiomiyom dışı)" so that the row reads alone
D26.1|Korpus uteri benign neoplazmı (leiomiyom dışı)|YER+"(leiomiyom dışı)" as D26.0
D26.7|Uterusun diğer kısımları benign neoplazmı (leiomiyom dışı)|YER+"(leiomiyom dışı)" as D26.0
D26.9|Uterus benign neoplazmı (leiomiyom dışı), tanımlanmamış|YER+"(leiomiyom dışı)" as D26.0
D28.0|Vulva benign neoplazmı|YER
D28.1|Vajina benign neoplazmı|YER
D28.2|Uterus tüpleri ve ligamentleri benign neoplazmı|YER
D28.7|Tanımlanmış diğer kadın genital organları benign neoplazmı|YER
D28.9|Kadın genital organı benign neoplazmı, tanımlanmamış|YER
D29.0|Penis benign neoplazmı|YER
D29.1|Prostat benign neoplazmı (prostat hiperplazisi hariç)|YER+benign prostatic hyperplasia is N40, not D29.1; said so to prevent miscoding
D29.2|Testis benign neoplazmı|YER
D29.3|Epididim benign neoplazmı|YER
D29.4|Skrotum benign neoplazmı|YER
D29.7|Diğer erkek genital organları benign neoplazmı|YER
D29.9|Erkek genital organı benign neoplazmı, tanımlanmamış|YER
D30.0|Böbrek benign neoplazmı|YER
D30.1|Renal pelvis benign neoplazmı|YER
D30.2|Üreter benign neoplazmı|YER
D30.3|Mesane benign neoplazmı|YER
D30.4|Üretra benign neoplazmı|YER
D30.7|Diğer üriner organlar benign neoplazmı|YER
D30.9|Üriner organ benign neoplazmı, tanımlanmamış|YER
D31.0|Göz benign neoplazmı, konjonktiva|YER
D31.1|Göz benign neoplazmı, kornea|YER
D31.2|Göz benign neoplazmı, retina|YER
D31.3|Göz benign neoplazmı, koroid|YER
D31.4|Göz benign neoplazmı, siliyer cisim|YER
D31.5|Göz benign neoplazmı, gözyaşı bezi ve kanalı|YER
D31.6|Göz benign neoplazmı, orbita, tanımlanmamış|YER
D31.9|Göz benign neoplazmı, tanımlanmamış|YER
D32|Meninkslerin benign neoplazmı (meningiom)|"meningiom", the clinical name, added
D32.0|Meninks benign neoplazmı, serebral meninksler|YER
D32.1|Meninks benign neoplazmı, spinal meninksler|YER
D32.9|Meninks benign neoplazmı, tanımlanmamış|YER
D33.0|Beyin benign neoplazmı, supratentoryal|YER
D33.1|Beyin benign neoplazmı, infratentoryal|YER
D33.2|Beyin benign neoplazmı, tanımlanmamış|YER
D33.3|Kraniyal sinirler benign neoplazmı (vestibüler schwannom dahil)|YER+acoustic neuroma belongs here (WHO); named
D33.4|Omurilik benign neoplazmı|YER
D33.7|Merkezi sinir sisteminin tanımlanmış diğer kısımları benign neoplazmı|YER
D33.9|Merkezi sinir sistemi benign neoplazmı, tanımlanmamış|YER
D35.0|Adrenal bez benign neoplazmı|YER
D35.1|Paratiroid bezi benign neoplazmı|YER
D35.2|Hipofiz bezi benign neoplazmı (hipofiz adenomu)|YER+"hipofiz adenomu", the clinical name, added
D35.3|Kraniyofaringeal kanal benign neoplazmı|YER
D35.4|Pineal bez benign neoplazmı|YER
D35.5|Karotis cisimciği benign neoplazmı|YER
D35.6|Aort cisimciği ve diğer paraganglionlar benign neoplazmı|YER
D35.7|Tanımlanmış diğer endokrin bezler benign neoplazmı|YER
D35.8|Endokrin bez benign neoplazmı, birden çok bez tutulumu (pluriglandüler)|YER
D35.9|Endokrin bez benign neoplazmı, tanımlanmamış|YER
D36.0|Lenf nodu benign neoplazmı|YER+LN
D36.1|Periferik sinirler ve otonom sinir sistemi benign neoplazmı|YER
D36.7|Tanımlanmış diğer yerlerin benign neoplazmı|YER
""")

NAMES_PARTS.append("""
D37|Ağız boşluğu ve sindirim organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D37.0|Dudak, ağız boşluğu ve farenksin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.1|Midenin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.2|İnce bağırsağın belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.3|Apendiksin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.4|Kolonun belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.5|Rektumun belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.6|Karaciğer, safra kesesi ve safra yollarının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.7|Diğer sindirim organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D37.9|Sindirim organının belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D38|Orta kulak, solunum ve intratorasik organların belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D38.0|Larenksin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D38.1|Trakea, bronş ve akciğerin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D38.2|Plevranın belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D38.3|Mediastenin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D38.4|Timusun belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D38.5|Diğer solunum organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D38.6|Solunum organının belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D39|Kadın genital organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D39.0|Uterusun belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D39.1|Overin belirsiz veya bilinmeyen davranışlı neoplazmı (borderline over tümörü)|YER+DAV+borderline (low malignant potential) ovarian tumours are coded here; named
D39.2|Plasentanın belirsiz veya bilinmeyen davranışlı neoplazmı (invaziv mol dahil)|YER+DAV+WHO includes the invasive hydatidiform mole (chorioadenoma destruens) here; named
D39.7|Diğer kadın genital organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D39.9|Kadın genital organının belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D40|Erkek genital organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D40.0|Prostatın belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D40.1|Testisin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D40.7|Diğer erkek genital organlarının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D40.9|Erkek genital organının belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D41|Üriner organların belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D41.0|Böbreğin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D41.1|Renal pelvisin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D41.2|Üreterin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D41.3|Üretranın belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D41.4|Mesanenin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D41.7|Diğer üriner organların belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D41.9|Üriner organın belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D42|Meninkslerin belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D42.0|Serebral meninkslerin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D42.1|Spinal meninkslerin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D42.9|Meninkslerin belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D43|Beyin ve merkezi sinir sisteminin belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D43.0|Beynin belirsiz veya bilinmeyen davranışlı neoplazmı, supratentoryal|YER+DAV
D43.1|Beynin belirsiz veya bilinmeyen davranışlı neoplazmı, infratentoryal|YER+DAV
D43.2|Beynin belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D43.3|Kraniyal sinirlerin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D43.4|Omuriliğin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D43.7|Merkezi sinir sisteminin diğer kısımlarının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D43.9|Merkezi sinir sisteminin belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D44|Endokrin bezlerin belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D44.0|Tiroid bezinin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.1|Adrenal bezin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.2|Paratiroid bezinin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.3|Hipofiz bezinin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.4|Kraniyofaringeal kanalın belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.5|Pineal bezin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.6|Karotis cisimciğinin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.7|Aort cisimciği ve diğer paraganglionların belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D44.8|Endokrin bezlerin belirsiz veya bilinmeyen davranışlı neoplazmı, birden çok bez tutulumu (pluriglandüler)|YER+DAV
D44.9|Endokrin bezin belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|YER+DAV
D47|Lenfoid, hematopoetik ve ilişkili dokuların belirsiz veya bilinmeyen davranışlı diğer neoplazmları|DAV
D47.0|Belirsiz veya bilinmeyen davranışlı histiyositik ve mast hücreli tümörler|DAV
D47.4|Osteomiyelofibroz (primer miyelofibroz)|WHO includes chronic idiopathic myelofibrosis here; the clinical name "primer miyelofibroz" added
D47.7|Lenfoid, hematopoetik ve ilişkili dokuların belirsiz veya bilinmeyen davranışlı tanımlanmış diğer neoplazmları|DAV
D47.9|Lenfoid, hematopoetik ve ilişkili dokuların belirsiz veya bilinmeyen davranışlı neoplazmı, tanımlanmamış|DAV
D48|Diğer ve tanımlanmamış yerlerin belirsiz veya bilinmeyen davranışlı neoplazmı|DAV
D48.0|Kemik ve eklem kıkırdağının belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.1|Bağ ve diğer yumuşak dokuların belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.2|Periferik sinirler ve otonom sinir sisteminin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.3|Retroperitonun belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.4|Peritonun belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.5|Derinin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.6|Memenin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.7|Tanımlanmış diğer yerlerin belirsiz veya bilinmeyen davranışlı neoplazmı|YER+DAV
D48.9|Belirsiz veya bilinmeyen davranışlı neoplazm, tanımlanmamış|DAV
""")

# Staging group (t_evre_hersey ID range, see STAGING below) of each code.  A code not
# listed has no staging table here (\N).
def evre_tanim(code):
    cat = code[:3]
    if cat == "C50" or code in ("D05", "D05.1", "D05.7", "D05.9"):
        return "MEME"                       # D05.0 (LCIS) is not staged by AJCC 8
    if cat == "C34" or code == "D02.2":
        return "AKCİĞER"
    if (cat == "C18" and code != "C18.1") or cat in ("C19", "C20") \
            or code in ("D01.0", "D01.1", "D01.2"):
        return "KOLOREKTAL"                 # appendix (C18.1) has its own AJCC chapter
    if cat == "C16" or code == "D00.2":
        return "MİDE"
    if cat == "C61":
        return "PROSTAT"
    if cat == "C25" and code != "C25.4":
        return "PANKREAS"                   # exocrine pancreas; NETs have their own chapter
    if cat == "C64":
        return "BÖBREK"
    if cat == "C67" or code == "D09.0":
        return "MESANE"
    return None


def parse_names():
    names = {}
    for part in NAMES_PARTS:
        for line in part.strip().splitlines():
            code, text, why = line.split("|")
            check(code not in names, "NAMES: %s twice" % code)
            names[code] = (text, why)
    return names


def explain(why):
    """Rule keys stay keys (the legend is printed above the table); free text stays."""
    out = []
    for w in why.split("+"):
        check(w in REASONS or " " in w, "unknown reason key %r" % w)
        out.append(w)
    return " + ".join(out)


def load_icd(csv_path):
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    check(len(rows) > 0, "empty ICD list")
    names = parse_names()
    seen = set()
    out = []          # (ID, ICD_ALT, ICD_GENEL, ACIKLAMA, EVRE_TANIM_ID)
    corrections = []  # (code, before, after, why)
    for i, r in enumerate(rows, start=1):
        code = r["kod"].strip()
        check(re.fullmatch(r"[CD]\d\d(\.\d)?", code), "bad code %r" % code)
        check(code not in seen, "code %s twice" % code)
        if len(code) > 3:
            check(code[:3] in seen, "%s before its category" % code)
        seen.add(code)
        before = r["aciklama_tr"].strip()
        after = before
        if code in names:
            after, why = names.pop(code)
            check(after != before, "%s: NAMES repeats the source title" % code)
            corrections.append((code, before, after, explain(why)))
        check(not re.match(r"(Malign neoplazm|Benign neoplazm|İn situ karsinom|"
                           r"Davranışı belirsiz[^:]*|Diğer benign neoplazm|"
                           r"Sekonder ve tanımlanmamış malign neoplazm|"
                           r"Diğer ve iyi tanımlanmamış yerlerin malign neoplazmı): ", after),
              "%s still has the lead: %s" % (code, after))
        check("in situ karsinom" not in after.lower() and "davranışı belirsiz" not in after.lower()
              and "düğüm" not in after, "%s: unreviewed term in %s" % (code, after))
        check(0 < len(after) <= LEN_ICD_TEXT, code)
        no_quote(after, code)
        key = evre_tanim(code)
        out.append((i, code, code[:3], after, key))
    check(not names, "NAMES has codes that are not in the list: %s" % sorted(names))
    return out, corrections



# ---------------------------------------------------------------------------------------
# Comorbidities (t_tani_icd_diger): ICD-10 (WHO) code | Turkish title | STATUS
# STATUS 1 = offered in the patient window's list; 0 = shown only with "Tüm Tanılar".
# IDs follow the order below and are fixed: new entries go to the end.
# ---------------------------------------------------------------------------------------

COMORBIDITIES = """
E11|Tip 2 diabetes mellitus|1
E10|Tip 1 diabetes mellitus|1
E14|Diabetes mellitus, tanımlanmamış|0
I10|Esansiyel (primer) hipertansiyon|1
I25|Kronik iskemik kalp hastalığı (koroner arter hastalığı)|1
I25.2|Eski (geçirilmiş) miyokard enfarktüsü|1
I50|Kalp yetmezliği|1
I42|Kardiyomiyopati|0
I48|Atriyal fibrilasyon ve flatter|1
I27|Pulmoner hipertansiyon ve diğer pulmoner kalp hastalıkları|0
I71|Aort anevrizması ve diseksiyonu|0
I73.9|Periferik damar hastalığı, tanımlanmamış|0
I80.2|Derin ven trombozu (alt ekstremite derin venleri)|1
I82|Diğer venöz emboli ve trombozlar|0
I26|Pulmoner emboli|1
I63|Serebral enfarktüs (iskemik inme)|1
I61|İntraserebral kanama (hemorajik inme)|0
J44|Kronik obstrüktif akciğer hastalığı (KOAH)|1
J45|Astım|1
J84|İnterstisyel akciğer hastalığı|0
A15|Solunum sistemi tüberkülozu (aktif, doğrulanmış)|0
B90|Tüberküloz sekelleri (geçirilmiş tüberküloz)|0
N18|Kronik böbrek hastalığı|1
Z99.2|Diyalize bağımlılık (hemodiyaliz, periton diyalizi)|0
Z94.0|Böbrek nakli yapılmış|0
N40|Prostat hiperplazisi|0
B18.1|Kronik viral hepatit B (delta ajanı olmadan)|1
B18.0|Kronik viral hepatit B (delta ajanı ile)|0
Z22.5|Viral hepatit taşıyıcılığı (HBsAg taşıyıcılığı)|1
B18.2|Kronik viral hepatit C|1
B20|HIV hastalığı (enfeksiyon hastalıklarıyla seyreden)|1
B24|HIV hastalığı, tanımlanmamış|1
Z21|Asemptomatik HIV enfeksiyonu|1
K74.6|Karaciğer sirozu (diğer ve tanımlanmamış)|1
K27|Peptik ülser|0
K50|Crohn hastalığı|0
K51|Ülseratif kolit|0
E03|Hipotiroidi|1
E05|Hipertiroidi (tirotoksikoz)|1
E78|Hiperlipidemi (lipoprotein metabolizması bozuklukları)|1
E66|Obezite|1
D50|Demir eksikliği anemisi|1
D56|Talasemi|0
D57|Orak hücreli anemi ve ilişkili bozukluklar|0
D55.0|Glukoz-6-fosfat dehidrogenaz (G6PD) eksikliğine bağlı anemi|0
G40|Epilepsi|1
G20|Parkinson hastalığı|0
G35|Multipl skleroz|0
G62.9|Polinöropati, tanımlanmamış|0
F03|Demans, tanımlanmamış|1
G30|Alzheimer hastalığı|0
F32|Depresyon (depresif epizod)|1
F41|Anksiyete bozukluğu|0
F20|Şizofreni|0
F31|Bipolar bozukluk|0
M05|Seropozitif romatoid artrit|1
M06|Diğer romatoid artrit (seronegatif dahil)|0
M32|Sistemik lupus eritematozus|0
L40|Psoriazis|0
M81|Osteoporoz (patolojik kırık olmadan)|1
Z85.3|Meme malign neoplazmı öyküsü|1
Z85.0|Sindirim organları malign neoplazmı öyküsü|1
Z85.1|Trakea, bronş ve akciğer malign neoplazmı öyküsü|1
Z85.2|Diğer solunum ve intratorasik organlar malign neoplazmı öyküsü|0
Z85.4|Genital organlar malign neoplazmı öyküsü|1
Z85.5|Üriner sistem malign neoplazmı öyküsü|1
Z85.6|Lösemi öyküsü|0
Z85.7|Lenfoid, hematopoetik ve ilişkili dokular malign neoplazmı öyküsü (lenfoma, miyelom)|1
Z85.8|Diğer organ ve sistemlerin malign neoplazmı öyküsü|0
Z85.9|Malign neoplazm öyküsü, tanımlanmamış|1
Z92.3|Radyoterapi öyküsü (kişisel ışınlanma öyküsü)|0
Z92.6|Kanser kemoterapisi öyküsü|0
Z92.1|Uzun süreli antikoagülan kullanımı|0
Z95.0|Kalp pili (pacemaker) taşıyıcısı|0
Z95.5|Koroner stent varlığı|0
Z33|Gebelik (rastlantısal gebelik durumu)|0
"""


def load_comorbidities():
    rows, seen = [], set()
    for i, line in enumerate(COMORBIDITIES.strip().splitlines(), start=1):
        code, text, status = line.split("|")
        check(re.fullmatch(r"[A-Z]\d\d(\.\d{1,2})?", code), "comorbidity code %r" % code)
        check(code not in seen, "comorbidity %s twice" % code)
        check(not ("C00" <= code[:3] <= "D48"), "%s is a neoplasm code" % code)
        check(status in ("0", "1"), code)
        check(len(code) <= LEN_DIGER_KODU and len(text) <= LEN_ICD_TEXT, code)
        no_quote(text, code)
        seen.add(code)
        rows.append((i, code, text, int(status)))
    return rows

# ---------------------------------------------------------------------------------------
# Histopathology types (t_tani_patoloji)
# ---------------------------------------------------------------------------------------
#
# The patient window offers only the rows whose ICD_ALT is the patient's diagnosis code,
# so a list is repeated for every code of the site that can be chosen (the category row
# included); a code without rows would leave the list empty.
#
# ID = group * 10000 + code position in the group * 100 + type position in the list
# (positions from 1).  Patient records keep this ID: append codes and types at the end of
# their group and list, never reorder or remove, and never reuse a group number.
# Terminology: WHO Classification of Tumours, 5th edition (breast 2019, digestive 2019,
# thoracic 2021, female genital 2020, urinary and male genital 2022, head and neck 2022,
# CNS 2021, soft tissue and bone 2020, skin 2023, haematolymphoid 2022/ICC 2022).

OTHER = "Diğer histolojik tip"

BREAST = [
    "İnvaziv meme karsinomu, özel tip olmayan (NST) / invaziv duktal karsinom",
    "İnvaziv lobüler karsinom",
    "Mikst invaziv duktal ve lobüler karsinom",
    "Müsinöz karsinom",
    "Tübüler karsinom",
    "Kribriform karsinom",
    "Medüller özellikli karsinom (medüller paternli NST)",
    "Metaplastik karsinom",
    "İnvaziv mikropapiller karsinom",
    "İnvaziv papiller karsinom",
    "Apokrin karsinom",
    "Adenoid kistik karsinom",
    "Sekretuar karsinom",
    "Nöroendokrin tümör / nöroendokrin karsinom",
    "Meme başının Paget hastalığı",
    "Malign fillodes tümör",
    OTHER,
]
BREAST_IS = [
    "Duktal karsinoma in situ (DKİS)",
    "Lobüler karsinoma in situ (LKİS), klasik tip",
    "Pleomorfik lobüler karsinoma in situ",
    "Meme başının Paget hastalığı (invaziv karsinom olmadan)",
    OTHER,
]
BREAST_LCIS = [
    "Lobüler karsinoma in situ (LKİS), klasik tip",
    "Florid lobüler karsinoma in situ",
    "Pleomorfik lobüler karsinoma in situ",
]
BREAST_DCIS = [
    "Duktal karsinoma in situ, düşük nükleer derece",
    "Duktal karsinoma in situ, orta nükleer derece",
    "Duktal karsinoma in situ, yüksek nükleer derece",
    "Duktal karsinoma in situ, nükleer derecesi belirtilmemiş",
    "Meme başının Paget hastalığı (DKİS ile birlikte)",
]
BREAST_IS_OTHER = [
    "Meme başının Paget hastalığı (invaziv karsinom olmadan)",
    "Enkapsüle papiller karsinom (invazyon olmadan)",
    "Solid papiller karsinom (invazyon olmadan)",
    OTHER,
]
LUNG = [
    "Adenokarsinom",
    "İnvaziv müsinöz adenokarsinom",
    "Minimal invaziv adenokarsinom",
    "Skuamöz hücreli karsinom",
    "Adenoskuamöz karsinom",
    "Büyük hücreli karsinom",
    "Sarkomatoid karsinom (pleomorfik karsinom dahil)",
    "Küçük hücreli dışı akciğer karsinomu, başka şekilde belirtilmemiş (NOS)",
    "Küçük hücreli karsinom",
    "Kombine küçük hücreli karsinom",
    "Büyük hücreli nöroendokrin karsinom",
    "Tipik karsinoid",
    "Atipik karsinoid",
    OTHER,
]
LUNG_IS = ["Adenokarsinoma in situ", "Skuamöz hücreli karsinoma in situ"]
MESOTHELIOMA = [
    "Epiteloid mezotelyoma",
    "Sarkomatoid mezotelyoma",
    "Bifazik (mikst) mezotelyoma",
    "Mezotelyoma, alt tipi belirtilmemiş",
]
THYMUS = [
    "Timoma, tip A", "Timoma, tip AB", "Timoma, tip B1", "Timoma, tip B2", "Timoma, tip B3",
    "Timik karsinom, skuamöz hücreli", "Timik karsinom, diğer tipler",
    "Timik nöroendokrin tümör (karsinoid)", OTHER,
]
OESOPHAGUS = [
    "Skuamöz hücreli karsinom",
    "Adenokarsinom",
    "Adenoskuamöz karsinom",
    "Bazaloid skuamöz hücreli karsinom",
    "Nöroendokrin karsinom (NEC)",
    OTHER,
]
STOMACH = [
    "Adenokarsinom, intestinal tip (Lauren)",
    "Adenokarsinom, diffüz tip (Lauren)",
    "Adenokarsinom, mikst tip (Lauren)",
    "Tübüler adenokarsinom",
    "Papiller adenokarsinom",
    "Müsinöz adenokarsinom",
    "Az kohezif karsinom, taşlı yüzük hücreli tip",
    "Az kohezif karsinom, diğer tipler",
    "Hepatoid adenokarsinom",
    "Nöroendokrin tümör (NET)",
    "Nöroendokrin karsinom (NEC)",
    "Gastrointestinal stromal tümör (GIST)",
    OTHER,
]
SMALL_BOWEL = [
    "Adenokarsinom",
    "Nöroendokrin tümör (NET)",
    "Nöroendokrin karsinom (NEC)",
    "Gastrointestinal stromal tümör (GIST)",
    OTHER,
]
COLORECTAL = [
    "Adenokarsinom",
    "Müsinöz adenokarsinom",
    "Taşlı yüzük hücreli karsinom",
    "Medüller karsinom",
    "Serrated adenokarsinom",
    "Mikropapiller adenokarsinom",
    "Adenoskuamöz karsinom",
    "Nöroendokrin tümör (NET)",
    "Nöroendokrin karsinom (NEC)",
    "Mikst nöroendokrin-non-nöroendokrin neoplazm (MiNEN)",
    OTHER,
]
APPENDIX = [
    "Adenokarsinom",
    "Müsinöz adenokarsinom",
    "Taşlı yüzük hücreli karsinom",
    "Goblet hücreli adenokarsinom",
    "Nöroendokrin tümör (NET)",
    "Nöroendokrin karsinom (NEC)",
    OTHER,
]
ANAL = [
    "Skuamöz hücreli karsinom",
    "Adenokarsinom",
    "Nöroendokrin karsinom (NEC)",
    "Malign melanom (mukozal)",
    OTHER,
]
LIVER = [
    "Hepatoselüler karsinom",
    "Fibrolamellar hepatoselüler karsinom",
    "İntrahepatik kolanjiyokarsinom",
    "Kombine hepatoselüler-kolanjiyokarsinom",
    "Hepatoblastom",
    "Anjiyosarkom",
    OTHER,
]
LIVER_HCC = ["Hepatoselüler karsinom", "Fibrolamellar hepatoselüler karsinom",
             "Kombine hepatoselüler-kolanjiyokarsinom"]
LIVER_ICC = ["İntrahepatik kolanjiyokarsinom, büyük kanal tipi",
             "İntrahepatik kolanjiyokarsinom, küçük kanal tipi",
             "İntrahepatik kolanjiyokarsinom, alt tipi belirtilmemiş"]
LIVER_SARCOMA = ["Embriyonal sarkom", "Epiteloid hemanjiyoendotelyoma", "Diğer sarkom"]
GALLBLADDER = [
    "Adenokarsinom",
    "Adenoskuamöz karsinom",
    "Skuamöz hücreli karsinom",
    "Nöroendokrin karsinom (NEC)",
    OTHER,
]
BILE_DUCT = [
    "Kolanjiyokarsinom, perihiler (Klatskin tümörü)",
    "Kolanjiyokarsinom, distal",
    "Adenokarsinom",
    "Adenoskuamöz karsinom",
    "Nöroendokrin karsinom (NEC)",
    OTHER,
]
AMPULLA = [
    "Ampuller adenokarsinom, intestinal tip",
    "Ampuller adenokarsinom, pankreatobiliyer tip",
    "Ampuller adenokarsinom, mikst tip",
    "Nöroendokrin tümör / nöroendokrin karsinom",
    OTHER,
]
PANCREAS = [
    "Duktal adenokarsinom",
    "Kolloid (müsinöz) karsinom",
    "İntraduktal papiller müsinöz neoplazm (IPMN) ile ilişkili invaziv karsinom",
    "Müsinöz kistik neoplazm ile ilişkili invaziv karsinom",
    "Adenoskuamöz karsinom",
    "Asiner hücreli karsinom",
    "İndiferansiye karsinom (osteoklast benzeri dev hücreli dahil)",
    "Solid psödopapiller neoplazm",
    "Nöroendokrin tümör (PanNET)",
    "Nöroendokrin karsinom (NEC)",
    OTHER,
]
PANCREAS_NE = [
    "Nöroendokrin tümör, derece 1 (G1)",
    "Nöroendokrin tümör, derece 2 (G2)",
    "Nöroendokrin tümör, derece 3 (G3)",
    "Nöroendokrin karsinom, küçük hücreli",
    "Nöroendokrin karsinom, büyük hücreli",
    "Fonksiyonel nöroendokrin tümör (insülinom, gastrinom vb.)",
    OTHER,
]
OVARY = [
    "Yüksek dereceli seröz karsinom",
    "Düşük dereceli seröz karsinom",
    "Endometrioid karsinom",
    "Berrak hücreli karsinom",
    "Müsinöz karsinom",
    "Karsinosarkom (malign mikst Müller tümörü)",
    "İndiferansiye / dediferansiye karsinom",
    "Erişkin tip granüloza hücreli tümör",
    "Juvenil tip granüloza hücreli tümör",
    "Sertoli-Leydig hücreli tümör",
    "Disgerminom",
    "Yolk sac tümörü",
    "İmmatür teratom",
    "Mikst germ hücreli tümör",
    OTHER,
]
OVARY_BORDERLINE = [
    "Seröz borderline tümör",
    "Seröz borderline tümör, mikropapiller alt tip",
    "Müsinöz borderline tümör",
    "Endometrioid borderline tümör",
    "Berrak hücreli borderline tümör",
    "Seromüsinöz borderline tümör",
    OTHER,
]
TUBE = [
    "Yüksek dereceli seröz karsinom",
    "Düşük dereceli seröz karsinom",
    "Endometrioid karsinom",
    "Berrak hücreli karsinom",
    "Karsinosarkom (malign mikst Müller tümörü)",
    OTHER,
]
PERITONEUM = [
    "Primer periton karsinomu, yüksek dereceli seröz",
    "Primer periton karsinomu, düşük dereceli seröz",
    "Psödomiksoma peritonei",
    "Desmoplastik küçük yuvarlak hücreli tümör",
    OTHER,
]
CERVIX = [
    "Skuamöz hücreli karsinom, HPV ilişkili",
    "Skuamöz hücreli karsinom, HPV bağımsız",
    "Skuamöz hücreli karsinom, HPV durumu belirtilmemiş",
    "Adenokarsinom, HPV ilişkili (olağan tip)",
    "Adenokarsinom, HPV bağımsız (gastrik tip, berrak hücreli vb.)",
    "Adenoskuamöz karsinom",
    "Nöroendokrin karsinom (küçük hücreli / büyük hücreli)",
    OTHER,
]
CERVIX_IS = [
    "Yüksek dereceli skuamöz intraepitelyal lezyon (HSIL / CIN III)",
    "Adenokarsinoma in situ (AIS)",
]
UTERUS = [
    "Endometrioid karsinom, derece 1",
    "Endometrioid karsinom, derece 2",
    "Endometrioid karsinom, derece 3",
    "Seröz karsinom",
    "Berrak hücreli karsinom",
    "Müsinöz karsinom",
    "İndiferansiye / dediferansiye karsinom",
    "Mikst karsinom",
    "Karsinosarkom (malign mikst Müller tümörü)",
    "Leiomiyosarkom",
    "Endometrial stromal sarkom, düşük dereceli",
    "Endometrial stromal sarkom, yüksek dereceli",
    "İndiferansiye uterin sarkom",
    "Adenosarkom",
    OTHER,
]
VULVA_VAGINA = [
    "Skuamöz hücreli karsinom, HPV ilişkili",
    "Skuamöz hücreli karsinom, HPV bağımsız",
    "Adenokarsinom",
    "Bazal hücreli karsinom",
    "Ekstramammaryan Paget hastalığı",
    "Malign melanom (mukozal)",
    OTHER,
]
PLACENTA = [
    "Gestasyonel koryokarsinom",
    "Plasental alan trofoblastik tümörü",
    "Epiteloid trofoblastik tümör",
]
PROSTATE = [
    "Asiner adenokarsinom",
    "Duktal adenokarsinom",
    "İntraduktal karsinom",
    "Müsinöz (kolloid) adenokarsinom",
    "Küçük hücreli nöroendokrin karsinom",
    "Tedaviye bağlı nöroendokrin prostat karsinomu",
    "Skuamöz / adenoskuamöz karsinom",
    OTHER,
]
PENIS = [
    "Skuamöz hücreli karsinom, HPV ilişkili",
    "Skuamöz hücreli karsinom, HPV bağımsız",
    OTHER,
]
TESTIS = [
    "Seminom",
    "Embriyonal karsinom",
    "Yolk sac tümörü, postpubertal tip",
    "Koryokarsinom",
    "Teratom, postpubertal tip",
    "Somatik tip malignite gelişmiş teratom",
    "Mikst germ hücreli tümör",
    "Non-seminomatöz germ hücreli tümör, tipi belirtilmemiş",
    "Spermatositik tümör",
    "Leydig hücreli tümör",
    "Sertoli hücreli tümör",
    OTHER,
]
KIDNEY = [
    "Berrak hücreli renal hücreli karsinom",
    "Papiller renal hücreli karsinom",
    "Kromofob renal hücreli karsinom",
    "Toplayıcı kanal karsinomu",
    "Renal medüller karsinom (SMARCB1 eksik)",
    "TFE3 yeniden düzenlenmiş (translokasyon) renal hücreli karsinom",
    "Fumarat hidrataz (FH) eksik renal hücreli karsinom",
    "Renal hücreli karsinom, sarkomatoid özellikli",
    "Renal hücreli karsinom, sınıflanamayan",
    "Wilms tümörü (nefroblastom)",
    OTHER,
]
BLADDER = [
    "Ürotelyal karsinom, invaziv",
    "Ürotelyal karsinom, non-invaziv papiller, düşük dereceli",
    "Ürotelyal karsinom, non-invaziv papiller, yüksek dereceli",
    "Ürotelyal karsinom, mikropapiller alt tip",
    "Ürotelyal karsinom, plazmasitoid alt tip",
    "Ürotelyal karsinom, sarkomatoid alt tip",
    "Ürotelyal karsinom, yuvalı (nested) alt tip",
    "Ürotelyal karsinom, skuamöz diferansiyasyonlu",
    "Skuamöz hücreli karsinom",
    "Adenokarsinom",
    "Urakal adenokarsinom",
    "Küçük hücreli nöroendokrin karsinom",
    OTHER,
]
UPPER_TRACT = [
    "Ürotelyal karsinom, invaziv",
    "Ürotelyal karsinom, non-invaziv papiller, düşük dereceli",
    "Ürotelyal karsinom, non-invaziv papiller, yüksek dereceli",
    "Ürotelyal karsinom, varyant histoloji",
    "Skuamöz hücreli karsinom",
    OTHER,
]
URETHRA = ["Ürotelyal karsinom", "Skuamöz hücreli karsinom", "Adenokarsinom", OTHER]
BLADDER_IS = ["Ürotelyal karsinoma in situ (CIS)",
              "Non-invaziv papiller ürotelyal karsinom (Ta)"]
HN_SQUAMOUS = [
    "Skuamöz hücreli karsinom",
    "Skuamöz hücreli karsinom, keratinize",
    "Skuamöz hücreli karsinom, keratinize olmayan",
    "Bazaloid skuamöz hücreli karsinom",
    "Verrüköz karsinom",
    "İğsi hücreli (sarkomatoid) skuamöz hücreli karsinom",
    OTHER,
]
ORAL = HN_SQUAMOUS[:-1] + [
    "Küçük tükürük bezi karsinomu (adenoid kistik, mukoepidermoid vb.)",
    "Malign melanom (mukozal)",
    OTHER,
]
OROPHARYNX = [
    "Skuamöz hücreli karsinom, HPV ilişkili (p16 pozitif)",
    "Skuamöz hücreli karsinom, HPV bağımsız (p16 negatif)",
    "Skuamöz hücreli karsinom, HPV durumu belirtilmemiş",
    "Bazaloid skuamöz hücreli karsinom",
    "Küçük tükürük bezi karsinomu (adenoid kistik, mukoepidermoid vb.)",
    OTHER,
]
NASOPHARYNX = [
    "Keratinize olmayan karsinom, indiferansiye tip",
    "Keratinize olmayan karsinom, diferansiye tip",
    "Keratinize skuamöz hücreli karsinom",
    "Bazaloid skuamöz hücreli karsinom",
    OTHER,
]
SALIVARY = [
    "Mukoepidermoid karsinom",
    "Adenoid kistik karsinom",
    "Asinik hücreli karsinom",
    "Tükürük bezi duktal karsinomu",
    "Pleomorfik adenom zemininde karsinom (karsinoma ex pleomorfik adenom)",
    "Polimorf adenokarsinom",
    "Epitelyal-miyoepitelyal karsinom",
    "Miyoepitelyal karsinom",
    "Sekretuar karsinom",
    "Adenokarsinom, başka şekilde belirtilmemiş (NOS)",
    "Skuamöz hücreli karsinom",
    OTHER,
]
SINONASAL = [
    "Skuamöz hücreli karsinom, keratinize",
    "Skuamöz hücreli karsinom, keratinize olmayan",
    "Sinonazal indiferansiye karsinom (SNUC)",
    "Adenokarsinom, intestinal tip",
    "Adenokarsinom, intestinal olmayan tip",
    "Adenoid kistik karsinom",
    "Olfaktör nöroblastom (estezyonöroblastom)",
    "NUT karsinomu",
    "Malign melanom (mukozal)",
    OTHER,
]
THYROID = [
    "Papiller tiroid karsinomu",
    "Papiller tiroid karsinomu, foliküler varyant",
    "Foliküler tiroid karsinomu",
    "Onkositik (Hürthle hücreli) karsinom",
    "Az diferansiye tiroid karsinomu",
    "Anaplastik tiroid karsinomu",
    "Medüller tiroid karsinomu",
    OTHER,
]
MELANOMA = [
    "Yüzeyel yayılan melanom",
    "Nodüler melanom",
    "Lentigo maligna melanom",
    "Akral lentiginöz melanom",
    "Desmoplastik melanom",
    "Spitz melanom (malign Spitz tümörü)",
    "Mavi nevüs zemininde melanom",
    "Melanom, alt tipi belirtilmemiş",
    OTHER,
]
MELANOMA_IS = ["Melanoma in situ", "Lentigo maligna", "Akral melanoma in situ"]
EYE = [
    "Uveal melanom, iğsi hücreli tip",
    "Uveal melanom, epiteloid hücreli tip",
    "Uveal melanom, mikst hücreli tip",
    "Konjonktival melanom",
    "Oküler yüzeyin skuamöz hücreli karsinomu",
    "Retinoblastom",
    OTHER,
]
UVEA = ["Uveal melanom, iğsi hücreli tip", "Uveal melanom, epiteloid hücreli tip",
        "Uveal melanom, mikst hücreli tip", OTHER]
SKIN = [
    "Bazal hücreli karsinom",
    "Kutanöz skuamöz hücreli karsinom",
    "Merkel hücreli karsinom",
    "Dermatofibrosarkoma protuberans",
    "Ekstramammaryan Paget hastalığı",
    "Adneksiyal (deri eki) karsinomu",
    OTHER,
]
BONE = [
    "Osteosarkom, konvansiyonel",
    "Osteosarkom, diğer alt tipler (parosteal, periosteal, telenjiektatik vb.)",
    "Ewing sarkomu",
    "Kondrosarkom",
    "Dediferansiye kondrosarkom",
    "Mezenkimal kondrosarkom",
    "Kordoma",
    "Kemiğin malign dev hücreli tümörü",
    "Kemiğin indiferansiye pleomorfik sarkomu",
    "Adamantinom",
    OTHER,
]
SOFT_TISSUE = [
    "Liposarkom, iyi diferansiye",
    "Liposarkom, dediferansiye",
    "Liposarkom, miksoid",
    "Liposarkom, pleomorfik",
    "Leiomiyosarkom",
    "İndiferansiye pleomorfik sarkom",
    "Miksofibrosarkom",
    "Sinovyal sarkom",
    "Malign periferik sinir kılıfı tümörü (MPNST)",
    "Rabdomiyosarkom, embriyonal",
    "Rabdomiyosarkom, alveoler",
    "Rabdomiyosarkom, pleomorfik",
    "Anjiyosarkom",
    "Ekstraskeletal Ewing sarkomu",
    "Desmoplastik küçük yuvarlak hücreli tümör",
    "Soliter fibröz tümör, malign",
    "Alveoler yumuşak doku sarkomu",
    "Epiteloid sarkom",
    "Berrak hücreli sarkom",
    "Fibrosarkom",
    "Ekstraskeletal miksoid kondrosarkom",
    "Ekstraskeletal osteosarkom",
    "Epiteloid hemanjiyoendotelyoma",
    "Malign perivasküler epiteloid hücreli tümör (PEComa)",
    "Sarkom, başka şekilde belirtilmemiş (NOS)",
    OTHER,
]
NERVE = [
    "Malign periferik sinir kılıfı tümörü (MPNST)",
    "Nöroblastom",
    "Ganglionöroblastom",
    OTHER,
]
ADRENAL_CORTEX = ["Adrenokortikal karsinom"]
ADRENAL_MEDULLA = ["Feokromositom", "Nöroblastom", "Ganglionöroblastom"]
ADRENAL = ADRENAL_CORTEX + ADRENAL_MEDULLA + [OTHER]

HL_NLP = ["Nodüler lenfosit baskın Hodgkin lenfoma"]
HL_NS = ["Klasik Hodgkin lenfoma, nodüler sklerozan"]
HL_MC = ["Klasik Hodgkin lenfoma, mikst hücreli"]
HL_LD = ["Klasik Hodgkin lenfoma, lenfositten fakir"]
HL_LR = ["Klasik Hodgkin lenfoma, lenfositten zengin"]
HL_NOS = ["Klasik Hodgkin lenfoma, alt tipi belirtilmemiş"]
HODGKIN = HL_NS + HL_MC + HL_LR + HL_LD + HL_NOS + HL_NLP

FL_12 = "Foliküler lenfoma, derece 1-2"
FL_3A = ["Foliküler lenfoma, derece 3A"]
FL_3B = ["Foliküler lenfoma, derece 3B"]
FL_DIFFUSE = ["Diffüz paternli foliküler lenfoma (diffüz folikül merkezi lenfoması)"]
FL_CUTANEOUS = ["Primer kutanöz folikül merkezi lenfoması"]
FL_OTHER = ["Pediatrik tip foliküler lenfoma", "Duodenal tip foliküler lenfoma",
            "Foliküler lenfoma, diğer"]
FOLLICULAR = [FL_12] + FL_3A + FL_3B + ["Foliküler lenfoma, derecesi belirtilmemiş"] \
    + FL_DIFFUSE + FL_CUTANEOUS + FL_OTHER[:2]

SMALL_B = [
    "Küçük lenfositik lenfoma (SLL)",
    "Nodal marjinal zon lenfoma",
    "Splenik marjinal zon lenfoma",
    "Lenfoplazmasitik lenfoma",
]
MANTLE = [
    "Mantle hücreli lenfoma, klasik",
    "Mantle hücreli lenfoma, blastoid / pleomorfik varyant",
    "Lökemik non-nodal mantle hücreli lenfoma",
]
DLBCL = [
    "Diffüz büyük B hücreli lenfoma, germinal merkez B hücre (GCB) tipi",
    "Diffüz büyük B hücreli lenfoma, aktive B hücre (ABC / non-GCB) tipi",
    "Diffüz büyük B hücreli lenfoma, alt tipi belirtilmemiş",
    "Yüksek dereceli B hücreli lenfoma, MYC ve BCL2 yeniden düzenlenmesi ile (double hit)",
    "Yüksek dereceli B hücreli lenfoma, başka şekilde belirtilmemiş (NOS)",
    "T hücreden / histiyositten zengin büyük B hücreli lenfoma",
    "Merkezi sinir sisteminin primer diffüz büyük B hücreli lenfoması",
    "Testisin primer diffüz büyük B hücreli lenfoması",
    "EBV pozitif diffüz büyük B hücreli lenfoma",
    "Plazmablastik lenfoma",
    "İndolent lenfomadan transforme diffüz büyük B hücreli lenfoma",
]
LYMPHOBLASTIC = ["B lenfoblastik lenfoma", "T lenfoblastik lenfoma"]
BURKITT = ["Burkitt lenfoma"]
NONFOLL_OTHER = ["Primer efüzyon lenfoması", "Foliküler olmayan diğer lenfoma"]
NON_FOLLICULAR = SMALL_B + MANTLE + DLBCL + LYMPHOBLASTIC + BURKITT + NONFOLL_OTHER

MF = ["Mikozis fungoides", "Mikozis fungoides, büyük hücreli transformasyon",
      "Folikülotropik mikozis fungoides"]
SEZARY = ["Sézary sendromu"]
PTCL = ["Periferik T hücreli lenfoma, başka şekilde belirtilmemiş (NOS)"]
T_OTHER = ["Diğer matür T/NK hücreli lenfoma"]
ALCL_POS = ["Anaplastik büyük hücreli lenfoma, ALK pozitif"]
ALCL_NEG = ["Anaplastik büyük hücreli lenfoma, ALK negatif",
            "Meme implantı ilişkili anaplastik büyük hücreli lenfoma"]
CTCL = ["Kutanöz T hücreli lenfoma, tanımlanmamış"]
T_NK = MF + SEZARY + PTCL + ALCL_POS + ALCL_NEG + CTCL + T_OTHER

B_NOS = ["B hücreli lenfoma, başka şekilde belirtilmemiş (NOS)"]
PMBL = ["Primer mediastinal büyük B hücreli lenfoma"]
NHL_OTHER = ["Non-Hodgkin lenfomanın tanımlanmış diğer tipi"]
NHL_NOS = ["Non-Hodgkin lenfoma, tipi belirtilmemiş"]
NHL = B_NOS + PMBL + NHL_OTHER + NHL_NOS

WALDENSTROM = ["Waldenström makroglobulinemisi (lenfoplazmasitik lenfoma)"]
MALT = ["Ekstranodal marjinal zon lenfoma (MALT lenfoma), mide",
        "Ekstranodal marjinal zon lenfoma (MALT lenfoma), mide dışı"]

MYELOMA = [
    "Multipl miyelom, IgG kappa",
    "Multipl miyelom, IgG lambda",
    "Multipl miyelom, IgA kappa",
    "Multipl miyelom, IgA lambda",
    "Multipl miyelom, IgD",
    "Multipl miyelom, IgM",
    "Multipl miyelom, hafif zincir kappa",
    "Multipl miyelom, hafif zincir lambda",
    "Multipl miyelom, nonsekretuar",
    "Smoldering (asemptomatik) multipl miyelom",
    OTHER,
]
PCL = ["Plazma hücreli lösemi, primer", "Plazma hücreli lösemi, sekonder"]
PLASMACYTOMA_EM = ["Ekstramedüller plazmasitom"]
PLASMACYTOMA_SOL = ["Soliter kemik plazmasitomu",
                    "Minimal kemik iliği tutulumlu soliter kemik plazmasitomu"]

BRAIN = [
    "Glioblastom, IDH-yabanıl tip (MSS WHO derece 4)",
    "Astrositom, IDH-mutant, MSS WHO derece 2",
    "Astrositom, IDH-mutant, MSS WHO derece 3",
    "Astrositom, IDH-mutant, MSS WHO derece 4",
    "Oligodendrogliom, IDH-mutant ve 1p/19q-kodelesyonlu, MSS WHO derece 2",
    "Oligodendrogliom, IDH-mutant ve 1p/19q-kodelesyonlu, MSS WHO derece 3",
    "Diffüz orta hat gliomu, H3 K27-değişimli",
    "Pilositik astrositom",
    "Ependimom",
    "Medulloblastom",
    "Atipik teratoid/rabdoid tümör",
    OTHER,
]
MENINGIOMA_3 = ["Anaplastik (malign) meningiom, MSS WHO derece 3"]
MENINGIOMA_2 = ["Atipik meningiom, MSS WHO derece 2"]
MENINGIOMA_1 = ["Meningiom, MSS WHO derece 1"]
CUP = [
    "Adenokarsinom",
    "Az diferansiye karsinom",
    "Skuamöz hücreli karsinom",
    "Nöroendokrin karsinom",
    "İndiferansiye malign neoplazm",
    OTHER,
]


def pathology_groups(S):
    """(group number, group name, [(codes, types), ...]).  S(cat) is the category code
    followed by all its sub-codes in ICD order."""
    def but(codes, *drop):
        return [c for c in codes if c not in drop]
    c18 = but(S("C18"), "C18.1")
    oral = (but(S("C00") + S("C02"), "C02.4") + S("C03") + S("C04")
            + but(S("C05"), "C05.1", "C05.2") + S("C06") + S("C14"))
    return [
        (1, "Meme", [
            (S("C50"), BREAST),
            (["D05", "D05.9"], BREAST_IS),
            (["D05.0"], BREAST_LCIS),
            (["D05.1"], BREAST_DCIS),
            (["D05.7"], BREAST_IS_OTHER)]),
        (2, "Akciğer", [(S("C34"), LUNG), (["D02.2"], LUNG_IS)]),
        (3, "Mezotelyoma", [(S("C45"), MESOTHELIOMA)]),
        (4, "Timus", [(["C37"], THYMUS)]),
        (5, "Özofagus", [(S("C15"), OESOPHAGUS)]),
        (6, "Mide", [(S("C16"), STOMACH)]),
        (7, "İnce bağırsak", [(S("C17"), SMALL_BOWEL)]),
        (8, "Kolon ve rektum", [
            (c18 + ["C19", "C20"], COLORECTAL),
            (["C18.1"], APPENDIX)]),
        (9, "Anüs", [(S("C21"), ANAL)]),
        (10, "Karaciğer", [
            (["C22", "C22.7", "C22.9"], LIVER),
            (["C22.0"], LIVER_HCC),
            (["C22.1"], LIVER_ICC),
            (["C22.2"], ["Hepatoblastom"]),
            (["C22.3"], ["Anjiyosarkom"]),
            (["C22.4"], LIVER_SARCOMA)]),
        (11, "Safra kesesi ve safra yolları", [
            (["C23"], GALLBLADDER),
            (but(S("C24"), "C24.1"), BILE_DUCT),
            (["C24.1"], AMPULLA)]),
        (12, "Pankreas", [
            (but(S("C25"), "C25.4"), PANCREAS),
            (["C25.4"], PANCREAS_NE)]),
        (13, "Over ve tuba", [
            (["C56"], OVARY),
            (["D39.1"], OVARY_BORDERLINE),
            (["C57.0"], TUBE)]),
        (14, "Periton", [(["C48.1", "C48.2", "C48.8"], PERITONEUM)]),
        (15, "Serviks uteri", [(S("C53"), CERVIX), (S("D06"), CERVIX_IS)]),
        (16, "Korpus uteri", [(S("C54") + ["C55"], UTERUS)]),
        (17, "Vulva ve vajina", [(S("C51") + ["C52"], VULVA_VAGINA)]),
        (18, "Plasenta", [(["C58"], PLACENTA)]),
        (19, "Prostat", [(["C61"], PROSTATE)]),
        (20, "Penis", [(S("C60"), PENIS)]),
        (21, "Testis", [(S("C62"), TESTIS)]),
        (22, "Böbrek", [(["C64"], KIDNEY)]),
        (23, "Mesane ve üst üriner sistem", [
            (S("C67"), BLADDER),
            (["C65", "C66"], UPPER_TRACT),
            (["C68.0"], URETHRA),
            (["D09.0"], BLADDER_IS)]),
        (24, "Dudak ve ağız boşluğu", [(oral, ORAL)]),
        (25, "Orofarenks", [
            (["C01", "C02.4", "C05.1", "C05.2"] + S("C09") + S("C10"), OROPHARYNX)]),
        (26, "Nazofarenks", [(S("C11"), NASOPHARYNX)]),
        (27, "Hipofarenks ve larenks", [(["C12"] + S("C13") + S("C32"), HN_SQUAMOUS)]),
        (28, "Tükürük bezleri", [(["C07"] + S("C08"), SALIVARY)]),
        (29, "Burun boşluğu ve paranazal sinüsler", [(S("C30") + S("C31"), SINONASAL)]),
        (30, "Tiroid", [(["C73"], THYROID)]),
        (31, "Melanom", [(S("C43"), MELANOMA), (S("D03"), MELANOMA_IS)]),
        (32, "Göz", [
            (["C69", "C69.9"], EYE),
            (["C69.3", "C69.4"], UVEA),
            (["C69.0"], ["Konjonktival melanom", "Oküler yüzeyin skuamöz hücreli karsinomu",
                         OTHER]),
            (["C69.2"], ["Retinoblastom"])]),
        (33, "Deri (melanom dışı)", [(S("C44"), SKIN)]),
        (34, "Kemik", [(S("C40") + S("C41"), BONE)]),
        (35, "Yumuşak doku", [(S("C49") + ["C48.0"], SOFT_TISSUE)]),
        (36, "Periferik sinirler", [(S("C47"), NERVE)]),
        (37, "Adrenal", [
            (["C74", "C74.9"], ADRENAL),
            (["C74.0"], ADRENAL_CORTEX),
            (["C74.1"], ADRENAL_MEDULLA)]),
        (38, "Hodgkin lenfoma", [
            (["C81", "C81.9"], HODGKIN),
            (["C81.0"], HL_NLP), (["C81.1"], HL_NS), (["C81.2"], HL_MC),
            (["C81.3"], HL_LD), (["C81.4"], HL_LR), (["C81.7"], HL_NOS + ["Klasik Hodgkin lenfoma, diğer"])]),
        (39, "Foliküler lenfoma", [
            (["C82", "C82.9"], FOLLICULAR),
            (["C82.0"], ["Foliküler lenfoma, derece 1", FL_12]),
            (["C82.1"], ["Foliküler lenfoma, derece 2", FL_12]),
            (["C82.2"], ["Foliküler lenfoma, derece 3, alt tipi belirtilmemiş"]),
            (["C82.3"], FL_3A), (["C82.4"], FL_3B), (["C82.5"], FL_DIFFUSE),
            (["C82.6"], FL_CUTANEOUS), (["C82.7"], FL_OTHER)]),
        (40, "Foliküler olmayan lenfoma", [
            (["C83", "C83.9"], NON_FOLLICULAR),
            (["C83.0"], SMALL_B), (["C83.1"], MANTLE), (["C83.3"], DLBCL),
            (["C83.5"], LYMPHOBLASTIC), (["C83.7"], BURKITT), (["C83.8"], NONFOLL_OTHER)]),
        (41, "Matür T/NK hücreli lenfoma", [
            (["C84", "C84.9"], T_NK),
            (["C84.0"], MF), (["C84.1"], SEZARY), (["C84.4"], PTCL), (["C84.5"], T_OTHER),
            (["C84.6"], ALCL_POS), (["C84.7"], ALCL_NEG), (["C84.8"], CTCL)]),
        (42, "Diğer non-Hodgkin lenfoma", [
            (["C85"], NHL),
            (["C85.1"], B_NOS), (["C85.2"], PMBL), (["C85.7"], NHL_OTHER), (["C85.9"], NHL_NOS)]),
        (43, "İmmünoproliferatif hastalıklar", [
            (["C88"], WALDENSTROM + MALT + [OTHER]),
            (["C88.0"], WALDENSTROM), (["C88.4"], MALT)]),
        (44, "Plazma hücreli neoplazmlar", [
            (["C90", "C90.0"], MYELOMA),
            (["C90.1"], PCL), (["C90.2"], PLASMACYTOMA_EM), (["C90.3"], PLASMACYTOMA_SOL)]),
        (45, "Beyin", [(S("C71"), BRAIN)]),
        (46, "Meninksler", [
            (S("C70"), MENINGIOMA_3), (S("D32"), MENINGIOMA_1), (S("D42"), MENINGIOMA_2)]),
        (47, "Primeri bilinmeyen", [(S("C80"), CUP)]),
    ]


def build_pathology(icd):
    codes = [r[1] for r in icd]
    known = set(codes)

    def S(cat):
        check(cat in known, "no category %s" % cat)
        return [c for c in codes if c == cat or c.startswith(cat + ".")]

    rows, used_groups, covered = [], set(), {}
    for group, name, blocks in pathology_groups(S):
        check(group not in used_groups, "group %d twice" % group)
        used_groups.add(group)
        pos = 0
        for block_codes, types in blocks:
            check(len(types) == len(set(types)) and 0 < len(types) < 100, "%s types" % name)
            for code in block_codes:
                check(code in known, "%s: %s is not a diagnosis code" % (name, code))
                check(len(code) <= LEN_PATOLOJI_ICD_ALT, code)
                check(code not in covered, "%s in groups %s and %s" % (code, covered.get(code), name))
                covered[code] = name
                pos += 1
                check(pos < 100, "%s: too many codes" % name)
                for t, text in enumerate(types, start=1):
                    check(0 < len(text) <= LEN_ICD_TEXT, text)
                    no_quote(text, code)
                    rows.append((group * 10000 + pos * 100 + t, code, text))
    ids = [r[0] for r in rows]
    check(len(ids) == len(set(ids)), "duplicate pathology ID")
    return rows, covered


# ---------------------------------------------------------------------------------------
# Stage groups (t_evre_hersey), AJCC Cancer Staging Manual, 8th edition (2017).
# ---------------------------------------------------------------------------------------
#
# The table has no tumour column: each staging table owns a fixed ID range, and the
# diagnosis's EVRE_TANIM_ID names the range to search (see CODES.md).  A stage function
# returns the stage groups a T/N/M combination can have (none when AJCC does not stage
# the combination, several where the group needs more than T, N and M: prostate).
# Main categories (T1, N2 …) are listed besides their sub-categories only where every
# sub-category has the same stage, so that either spelling finds the stage.

def _main(cat):
    """T1mi, T1a, T1b -> T1; N1a -> N1; M1c -> M1 (the category without its letter)."""
    m = re.fullmatch(r"([TNM](?:is|X|\d))(.*)", cat)
    return m.group(1) if m else cat


def st_meme(t, n, m):
    # Anatomic stage groups (AJCC 8, breast, Table "Anatomic Stage Groups").
    if t == "Tis":
        return ["0"] if (n, m) == ("N0", "M0") else []
    if m == "M1":
        return ["IV"]
    T, N = _main(t), ("N1mi" if n == "N1mi" else _main(n))
    if N == "NX":
        return []
    if N == "N3":
        return ["IIIC"]
    if T == "TX":
        return []
    if T in ("T2", "T3", "T4") and N == "N1mi":
        N = "N1"                       # N1mi counts as N1 with T2-T4
    table = {
        "T0": {"N1mi": "IB", "N1": "IIA", "N2": "IIIA"},
        "T1": {"N0": "IA", "N1mi": "IB", "N1": "IIA", "N2": "IIIA"},
        "T2": {"N0": "IIA", "N1": "IIB", "N2": "IIIA"},
        "T3": {"N0": "IIB", "N1": "IIIA", "N2": "IIIA"},
        "T4": {"N0": "IIIB", "N1": "IIIB", "N2": "IIIB"},
    }
    s = table.get(T, {}).get(N)
    return [s] if s else []


def st_akciger(t, n, m):
    if t == "Tis":
        return ["0"] if (n, m) == ("N0", "M0") else []
    if m in ("M1a", "M1b"):
        return ["IVA"]
    if m == "M1c":
        return ["IVB"]
    if t == "TX":
        return ["Okült karsinom"] if n == "N0" else []
    if t == "T1mi":
        return ["IA1"] if n == "N0" else []       # AJCC lists T1mi with N0 only
    T = {"T1a": "T1", "T1b": "T1", "T1c": "T1", "T2a": "T2", "T2b": "T2"}.get(t, t)
    if n == "N0":
        return [{"T1a": "IA1", "T1b": "IA2", "T1c": "IA3", "T2a": "IB", "T2b": "IIA",
                 "T3": "IIB", "T4": "IIIA"}[t]] if t not in ("T0",) else []
    table = {
        "N1": {"T1": "IIB", "T2": "IIB", "T3": "IIIA", "T4": "IIIA"},
        "N2": {"T1": "IIIA", "T2": "IIIA", "T3": "IIIB", "T4": "IIIB"},
        "N3": {"T1": "IIIB", "T2": "IIIB", "T3": "IIIC", "T4": "IIIC"},
    }
    s = table.get(n, {}).get(T)
    return [s] if s else []


def st_kolorektal(t, n, m):
    if t == "Tis":
        return ["0"] if (n, m) == ("N0", "M0") else []
    if m != "M0":
        return [{"M1a": "IVA", "M1b": "IVB", "M1c": "IVC"}[m]]
    if t in ("TX", "T0") or n == "NX":
        return []
    N = "N1" if n in ("N1", "N1a", "N1b", "N1c") else n
    table = {
        "N0": {"T1": "I", "T2": "I", "T3": "IIA", "T4a": "IIB", "T4b": "IIC"},
        "N1": {"T1": "IIIA", "T2": "IIIA", "T3": "IIIB", "T4a": "IIIB", "T4b": "IIIC"},
        "N2a": {"T1": "IIIA", "T2": "IIIB", "T3": "IIIB", "T4a": "IIIC", "T4b": "IIIC"},
        "N2b": {"T1": "IIIB", "T2": "IIIB", "T3": "IIIC", "T4a": "IIIC", "T4b": "IIIC"},
    }
    return [table[N][t]]


def st_mide_patolojik(t, n, m):
    # Pathological stage groups (pTNM) of the stomach.
    if t == "Tis":
        return ["0"] if (n, m) == ("N0", "M0") else []
    if m == "M1":
        return ["IV"]
    if t in ("TX", "T0") or n == "NX":
        return []
    T = "T1" if t in ("T1", "T1a", "T1b") else t
    table = {
        "T1": {"N0": "IA", "N1": "IB", "N2": "IIA", "N3a": "IIB", "N3b": "IIIB"},
        "T2": {"N0": "IB", "N1": "IIA", "N2": "IIB", "N3a": "IIIA", "N3b": "IIIB"},
        "T3": {"N0": "IIA", "N1": "IIB", "N2": "IIIA", "N3a": "IIIB", "N3b": "IIIC"},
        "T4a": {"N0": "IIB", "N1": "IIIA", "N2": "IIIA", "N3a": "IIIB", "N3b": "IIIC"},
        "T4b": {"N0": "IIIA", "N1": "IIIB", "N2": "IIIB", "N3a": "IIIC", "N3b": "IIIC"},
    }
    return [table[T][n]]


def st_mide_klinik(t, n, m):
    # Clinical stage groups (cTNM) of the stomach.
    if t == "Tis":
        return ["0"] if (n, m) == ("N0", "M0") else []
    if m == "M1":
        return ["IVB"]
    if t == "T4b":
        return ["IVA"]                 # T4b, any N, M0
    if t in ("TX", "T0") or n == "NX":
        return []
    pos = n != "N0"
    if t in ("T1", "T2"):
        return ["IIA" if pos else "I"]
    return ["III" if pos else "IIB"]   # T3, T4a


def st_prostat(t, n, m):
    # Stage needs PSA and Grade Group besides T, N and M; every group the combination
    # can have is listed (see CODES.md for the PSA / Grade Group conditions).
    if m != "M0":
        return ["IVB"]
    if n == "N1":
        return ["IVA"]
    if n != "N0" or t in ("TX", "T0"):
        return []
    if t in ("T1", "T1a", "T1b", "T1c", "T2", "T2a"):
        return ["I", "IIA", "IIB", "IIC", "IIIA", "IIIC"]
    if t in ("T2b", "T2c"):
        return ["IIA", "IIB", "IIC", "IIIA", "IIIC"]
    return ["IIIB", "IIIC"]            # T3, T3a, T3b, T4


def st_pankreas(t, n, m):
    # Exocrine pancreas.
    if t == "Tis":
        return ["0"] if (n, m) == ("N0", "M0") else []
    if m == "M1":
        return ["IV"]
    if t == "T4":
        return ["III"]                 # T4, any N, M0
    if t in ("TX", "T0") or n == "NX":
        return []
    if n == "N2":
        return ["III"]
    if n == "N1":
        return ["IIB"]
    T = "T1" if t.startswith("T1") else t
    return [{"T1": "IA", "T2": "IB", "T3": "IIA"}[T]]


def st_bobrek(t, n, m):
    if m == "M1":
        return ["IV"]
    T = _main(t)
    if T == "T4":
        return ["IV"]                  # T4, any N, M0
    if T in ("TX", "T0") or n == "NX":
        return []
    if n == "N1":
        return ["III"]
    return [{"T1": "I", "T2": "II", "T3": "III"}[T]]


def st_mesane(t, n, m):
    if t in ("Ta", "Tis"):
        return ([{"Ta": "0a", "Tis": "0is"}[t]] if (n, m) == ("N0", "M0") else [])
    if m == "M1b":
        return ["IVB"]
    if m == "M1a":
        return ["IVA"]
    if t == "T4b":
        return ["IVA"]                 # T4b, any N, M0
    if t in ("TX", "T0") or n == "NX":
        return []
    if n == "N1":
        return ["IIIA"]
    if n in ("N2", "N3"):
        return ["IIIB"]
    T = _main(t)
    if T == "T1":
        return ["I"]
    if T == "T2":
        return ["II"]
    return ["IIIA"]                    # T3, T3a, T3b, T4a


# key, first ID, AJCC chapter, T values, N values, M values, stage function
STAGING = [
    ("MEME", 1001, "Meme (anatomik evre grupları)",
     ["TX", "T0", "Tis", "T1", "T1mi", "T1a", "T1b", "T1c", "T2", "T3", "T4", "T4a", "T4b",
      "T4c", "T4d"],
     ["NX", "N0", "N1mi", "N1", "N1a", "N1b", "N1c", "N2", "N2a", "N2b", "N3", "N3a", "N3b",
      "N3c"],
     ["M0", "M1"], st_meme),
    ("AKCİĞER", 2001, "Akciğer",
     ["TX", "T0", "Tis", "T1mi", "T1a", "T1b", "T1c", "T2a", "T2b", "T3", "T4"],
     ["NX", "N0", "N1", "N2", "N3"],
     ["M0", "M1a", "M1b", "M1c"], st_akciger),
    ("KOLOREKTAL", 3001, "Kolon ve rektum",
     ["TX", "T0", "Tis", "T1", "T2", "T3", "T4a", "T4b"],
     ["NX", "N0", "N1", "N1a", "N1b", "N1c", "N2a", "N2b"],
     ["M0", "M1a", "M1b", "M1c"], st_kolorektal),
    ("MİDE", 4001, "Mide, patolojik (pTNM)",
     ["TX", "T0", "Tis", "T1", "T1a", "T1b", "T2", "T3", "T4a", "T4b"],
     ["NX", "N0", "N1", "N2", "N3a", "N3b"],
     ["M0", "M1"], st_mide_patolojik),
    ("MİDE-KLİNİK", 5001, "Mide, klinik (cTNM)",
     ["TX", "T0", "Tis", "T1", "T2", "T3", "T4a", "T4b"],
     ["NX", "N0", "N1", "N2", "N3"],
     ["M0", "M1"], st_mide_klinik),
    ("PROSTAT", 6001, "Prostat",
     ["TX", "T0", "T1", "T1a", "T1b", "T1c", "T2", "T2a", "T2b", "T2c", "T3", "T3a", "T3b",
      "T4"],
     ["NX", "N0", "N1"],
     ["M0", "M1", "M1a", "M1b", "M1c"], st_prostat),
    ("PANKREAS", 7001, "Ekzokrin pankreas",
     ["TX", "T0", "Tis", "T1", "T1a", "T1b", "T1c", "T2", "T3", "T4"],
     ["NX", "N0", "N1", "N2"],
     ["M0", "M1"], st_pankreas),
    ("BÖBREK", 8001, "Böbrek",
     ["TX", "T0", "T1", "T1a", "T1b", "T2", "T2a", "T2b", "T3", "T3a", "T3b", "T3c", "T4"],
     ["NX", "N0", "N1"],
     ["M0", "M1"], st_bobrek),
    ("MESANE", 9001, "Mesane",
     ["TX", "T0", "Ta", "Tis", "T1", "T2", "T2a", "T2b", "T3", "T3a", "T3b", "T4a", "T4b"],
     ["NX", "N0", "N1", "N2", "N3"],
     ["M0", "M1a", "M1b"], st_mesane),
]
RANGE = 999   # IDs first .. first + RANGE - 1 belong to one staging table


def build_staging():
    rows, ranges = [], []
    for key, first, title, Ts, Ns, Ms, fn in STAGING:
        check(first % 1000 == 1, key)
        n_id = first
        seen = set()
        for m in Ms:
            for t in Ts:
                for n in Ns:
                    for s in fn(t, n, m):
                        check(max(len(t), len(n), len(m)) <= min(LEN_EVRE_TNM, LEN_HASTA_TNM)
                              and len(s) <= LEN_EVRE, (t, n, m, s))
                        check((t, n, m, s) not in seen, (key, t, n, m, s))
                        seen.add((t, n, m, s))
                        rows.append((n_id, t, n, m, s))
                        n_id += 1
        check(n_id - first < RANGE, "%s: range full" % key)
        ranges.append((key, first, n_id - 1, title, n_id - first))
    return rows, ranges



# The AJCC stage tables once more, written as printed (stage: T list × N list; …), for
# M0.  Every row below must be generated, and every generated M0 row whose T and N are
# among the values named here must be one of them; M_RULES give the stage of every
# generated row with that M.  This catches slips in the stage functions above.
AJCC_PRINTED = {
    "MEME": ("""
        0: Tis N0
        IA: T1 N0
        IB: T0,T1 N1mi
        IIA: T0,T1 N1; T2 N0
        IIB: T2 N1,N1mi; T3 N0
        IIIA: T0,T1,T2 N2; T3 N1,N1mi,N2
        IIIB: T4 N0,N1mi,N1,N2
        IIIC: TX,T0,T1,T2,T3,T4 N3
        """, {"M1": "IV"}),
    "AKCİĞER": ("""
        Okült karsinom: TX N0
        0: Tis N0
        IA1: T1mi,T1a N0
        IA2: T1b N0
        IA3: T1c N0
        IB: T2a N0
        IIA: T2b N0
        IIB: T1a,T1b,T1c,T2a,T2b N1; T3 N0
        IIIA: T1a,T1b,T1c,T2a,T2b N2; T3 N1; T4 N0,N1
        IIIB: T1a,T1b,T1c,T2a,T2b N3; T3 N2; T4 N2
        IIIC: T3,T4 N3
        """, {"M1a": "IVA", "M1b": "IVA", "M1c": "IVB"}),
    "KOLOREKTAL": ("""
        0: Tis N0
        I: T1,T2 N0
        IIA: T3 N0
        IIB: T4a N0
        IIC: T4b N0
        IIIA: T1,T2 N1,N1c; T1 N2a
        IIIB: T3,T4a N1,N1c; T2,T3 N2a; T1,T2 N2b
        IIIC: T4a N2a; T3,T4a N2b; T4b N1,N1c,N2a,N2b
        """, {"M1a": "IVA", "M1b": "IVB", "M1c": "IVC"}),
    "MİDE": ("""
        0: Tis N0
        IA: T1 N0
        IB: T1 N1; T2 N0
        IIA: T1 N2; T2 N1; T3 N0
        IIB: T1 N3a; T2 N2; T3 N1; T4a N0
        IIIA: T2 N3a; T3 N2; T4a N1,N2; T4b N0
        IIIB: T1,T2 N3b; T3,T4a N3a; T4b N1,N2
        IIIC: T3,T4a N3b; T4b N3a,N3b
        """, {"M1": "IV"}),
    "MİDE-KLİNİK": ("""
        0: Tis N0
        I: T1,T2 N0
        IIA: T1,T2 N1,N2,N3
        IIB: T3,T4a N0
        III: T3,T4a N1,N2,N3
        IVA: T4b N0,N1,N2,N3
        """, {"M1": "IVB"}),
    "PROSTAT": ("""
        I: T1a,T1b,T1c,T2a,T2 N0
        IIA: T1a,T1b,T1c,T2a,T2,T2b,T2c N0
        IIB: T1a,T1b,T1c,T2a,T2,T2b,T2c N0
        IIC: T1a,T1b,T1c,T2a,T2,T2b,T2c N0
        IIIA: T1a,T1b,T1c,T2a,T2,T2b,T2c N0
        IIIB: T3a,T3b,T4 N0
        IIIC: T1a,T1b,T1c,T2a,T2,T2b,T2c,T3a,T3b,T4 N0
        IVA: T1a,T1b,T1c,T2a,T2,T2b,T2c,T3a,T3b,T4 N1
        """, {"M1": "IVB", "M1a": "IVB", "M1b": "IVB", "M1c": "IVB"}),
    "PANKREAS": ("""
        0: Tis N0
        IA: T1 N0
        IB: T2 N0
        IIA: T3 N0
        IIB: T1,T2,T3 N1
        III: T1,T2,T3 N2; T4 N0,N1,N2
        """, {"M1": "IV"}),
    "BÖBREK": ("""
        I: T1 N0
        II: T2 N0
        III: T3 N0; T1,T2,T3 N1
        IV: T4 N0,N1
        """, {"M1": "IV"}),
    "MESANE": ("""
        0a: Ta N0
        0is: Tis N0
        I: T1 N0
        II: T2a,T2b N0
        IIIA: T3a,T3b,T4a N0; T1,T2a,T2b,T3a,T3b,T4a N1
        IIIB: T1,T2a,T2b,T3a,T3b,T4a N2,N3
        IVA: T4b N0,N1,N2,N3
        """, {"M1a": "IVA", "M1b": "IVB"}),
}


def verify_staging(rows, ranges):
    by_key = {}
    for key, first, last, _, _ in ranges:
        by_key[key] = {(t, n, m, s) for i, t, n, m, s in rows if first <= i <= last}
    check(set(by_key) == set(AJCC_PRINTED), "AJCC_PRINTED does not cover every table")
    for key, (printed, m_rules) in AJCC_PRINTED.items():
        got = by_key[key]
        want, Ts, Ns = set(), set(), set()
        for line in printed.strip().splitlines():
            stage, cells = line.strip().split(": ")
            for seg in cells.split("; "):
                tl, nl = seg.split(" ")
                for t in tl.split(","):
                    for n in nl.split(","):
                        want.add((t, n, "M0", stage))
                        Ts.add(t)
                        Ns.add(n)
        m0 = {r for r in got if r[2] == "M0" and r[0] in Ts and r[1] in Ns}
        check(m0 == want, "%s: stage table differs from AJCC: missing %s, extra %s"
              % (key, sorted(want - m0), sorted(m0 - want)))
        for t, n, m, s in got:
            if m != "M0":
                check(m_rules.get(m) == s, "%s: %s%s%s gives %s" % (key, t, n, m, s))
        check({r[2] for r in got} == {"M0"} | set(m_rules), "%s: M values" % key)

    # A sub-category stages as its main category wherever both are listed.  Exceptions:
    # N1mi is a category of its own in the breast table, and the prostate "T2" is the
    # pathological pT2, which AJCC 8 does not subdivide (cT2a-c stage differently).
    for key, first, Ts, Ns, Ms, fn in ((k, a, T, N, M, f) for k, a, _, T, N, M, f in STAGING):
        def up(v, values):
            mv = _main(v)
            if mv not in values or v == "N1mi" or (key == "PROSTAT" and mv == "T2"):
                return v
            return mv
        for m in Ms:
            for t in Ts:
                for n in Ns:
                    mt, mn, mm = up(t, Ts), up(n, Ns), up(m, Ms)
                    if (mt, mn, mm) != (t, n, m):
                        check(fn(t, n, m) == fn(mt, mn, mm),
                              "%s: %s%s%s stages unlike %s%s%s" % (key, t, n, m, mt, mn, mm))


# ---------------------------------------------------------------------------------------

def write_codes_appendix(corrections):
    """Replaces the generated part of CODES.md (between the two marker lines)."""
    path = os.path.join(REF, "CODES.md")
    begin, end = "<!-- make_icd.py: begin -->", "<!-- make_icd.py: end -->"
    if os.path.exists(path):
        text = open(path, encoding="utf-8").read()
    else:
        text = "# Diagnosis codes\n\n" + begin + "\n" + end + "\n"
    check(begin in text and end in text, "CODES.md lacks the marker lines")
    lines = [begin, ""]
    for k in sorted(REASONS):
        lines.append("- **%s**: %s" % (k, REASONS[k]))
    lines += ["",
             "| Kod | Önce (kaynak) | Sonra (teslim) | Neden |",
             "| --- | --- | --- | --- |"]
    for code, before, after, why in corrections:
        cell = lambda s: s.replace("|", "\\|")
        lines.append("| %s | %s | %s | %s |" % (code, cell(before), cell(after), cell(why)))
    lines += ["", "%d titles changed." % len(corrections), "", end]
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + "\n".join(lines) + tail)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    icd, corrections = load_icd(sys.argv[1])
    n = write_tsv("t_tani_icd.tsv", [
        "ICD-10 (WHO 2019) chapter II, neoplasms C00-D48: every category and sub-category.",
        "ICD_ALT is the full code (the category code itself on a category row), ICD_GENEL",
        "the three-character category. ID is fixed: new codes are appended, never renumbered.",
        "EVRE_TANIM_ID names the staging table of t_evre_hersey (ID ranges in CODES.md).",
        "Turkish titles reviewed for clinical use (CODES.md). Generated by tools/make_icd.py.",
    ], ["ID", "ICD_ALT", "ICD_GENEL", "ACIKLAMA", "EVRE_TANIM_ID"], icd)
    print("t_tani_icd.tsv: %d rows, %d titles corrected" % (n, len(corrections)))

    diger = load_comorbidities()
    n = write_tsv("t_tani_icd_diger.tsv", [
        "ICD-10 (WHO) codes offered as comorbidities in the patient window.",
        "STATUS 1: in the short list; 0: shown only with \"Tüm Tanılar\".",
        "ID is fixed: new codes are appended. Generated by tools/make_icd.py.",
    ], ["ID", "ICD_KODU", "ACIKLAMA", "STATUS"], diger)
    print("t_tani_icd_diger.tsv: %d rows (%d with STATUS 1)" % (n, sum(r[3] for r in diger)))

    pat, covered = build_pathology(icd)
    n = write_tsv("t_tani_patoloji.tsv", [
        "Histopathology types per diagnosis code (ICD_ALT of t_tani_icd); the patient",
        "window offers the rows of the patient's code, so each list is repeated for every",
        "code of its site. ID = group*10000 + code position*100 + type position (fixed;",
        "patient records keep it). WHO Classification of Tumours, 5th edition.",
        "Generated by tools/make_icd.py.",
    ], ["ID", "ICD_ALT", "PATOLOJİ"], pat)
    print("t_tani_patoloji.tsv: %d rows for %d codes" % (n, len(covered)))

    evre, ranges = build_staging()
    verify_staging(evre, ranges)
    n = write_tsv("t_evre_hersey.tsv", [
        "TNM categories and stage groups, AJCC Cancer Staging Manual 8th edition.",
        "Each staging table owns an ID range; t_tani_icd.EVRE_TANIM_ID names it:",
    ] + ["  %-12s %d-%d  %s" % (k, a, a + RANGE - 1, title) for k, a, _, title, _ in ranges] + [
        "A T/N/M combination AJCC does not stage has no row; prostate rows list every",
        "group the combination can have (PSA and Grade Group decide). Generated by",
        "tools/make_icd.py.",
    ], ["ID", "t_evre", "n_evre", "m_evre", "evre"], evre)
    print("t_evre_hersey.tsv: %d rows" % n)
    for k, a, b, title, cnt in ranges:
        print("  %-12s %d-%d (%d rows) %s" % (k, a, b, cnt, title))

    keys = {r[4] for r in icd if r[4]}
    check(keys <= {k for k, *_ in STAGING}, "EVRE_TANIM_ID without a staging table")
    write_codes_appendix(corrections)


if __name__ == "__main__":
    try:
        main()
    except DataError as e:
        sys.exit("make_icd.py: %s" % e)
