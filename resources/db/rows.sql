-- Rows the database ships with: the single-row settings tables, the fixed lookup tables, the first
-- rows of the lookup tables that users extend, and the default site. Towns are in citta.sql.

-- Company header: filled in by the user from the configuration window.
INSERT INTO INTESTA (ID) VALUES (1);
UPDATE INTESTA SET
    NOME = '', TELUFF = '', FAX = '', MOBILE = '', EMAIL = '', SKYPE = '', WEB = '', PIVA = '',
    CFISCALE = '', ADDRESS = '', NUMERO = '', CAP = '', CITTA = '', PROV = '', ALBOCAM = '', ALBOPRO = '',
    SPUB = '', BANCA = '', ABI = '', CAB = '', CONTO = '', CIN = '', IBAN = '', SWIFT = '', EMAILINT = '',
    EMAILPIE = '', SUPLEM = '', EMAILOGGETTO = '', EMAILALEGA = '', NOMET = '', SETTORE = ''
WHERE ID = 1;

-- Saved filters, one set per archive window: text filters empty, combo codes "0" (no filter), no dates,
-- print options off; the site list sorted on its first column, ascending.
INSERT INTO ULTIMO (ID) VALUES (1);
UPDATE ULTIMO SET
    FIL_ART1 = '', FIL_ART2 = '', FIL_ART3 = '', FIL_ART4 = ''
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_CAN1 = '', FIL_CAN2 = '', FIL_CAN3 = '', FIL_CAN4 = '0', FIL_CAN5 = '0', FIL_CAN6 = NULL,
    FIL_CAN7 = NULL, FIL_CAN8 = 0, FIL_CAN9 = 1
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_CER1 = '', FIL_CER2 = '0', FIL_CER3 = NULL, FIL_CER4 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_CL1 = '', FIL_CL2 = '', FIL_CL3 = '', FIL_CL4 = 0, FIL_CL5 = 0
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_DDTA1 = '', FIL_DDTA2 = '', FIL_DDTA3 = '', FIL_DDTA4 = '', FIL_DDTA5 = '0', FIL_DDTA6 = '0',
    FIL_DDTA7 = NULL, FIL_DDTA8 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_DDTV1 = '', FIL_DDTV2 = '', FIL_DDTV3 = '', FIL_DDTV4 = '0', FIL_DDTV5 = '0', FIL_DDTV6 = NULL,
    FIL_DDTV7 = NULL, FIL_DDTV8 = ''
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_FAS1 = '', FIL_FAS2 = '', FIL_FAS3 = '', FIL_FAS4 = '0', FIL_FAS5 = '0', FIL_FAS6 = NULL,
    FIL_FAS7 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_FA1 = '', FIL_FA2 = '0', FIL_FA3 = '0', FIL_FA4 = NULL, FIL_FA5 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_FV1 = '', FIL_FV2 = '', FIL_FV3 = '', FIL_FV4 = '0', FIL_FV5 = '0', FIL_FV6 = NULL, FIL_FV7 = NULL,
    FIL_FV8 = ''
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_FOR1 = '', FIL_FOR2 = '', FIL_FOR3 = 0, FIL_FOR4 = 0
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_NACC1 = '', FIL_NACC2 = '0', FIL_NACC3 = '0', FIL_NACC4 = NULL, FIL_NACC5 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_PAG1 = '0', FIL_PAG2 = '', FIL_PAG3 = '', FIL_PAG4 = '0', FIL_PAG5 = NULL, FIL_PAG6 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_PR1 = '', FIL_PR2 = '', FIL_PR3 = '', FIL_PR4 = '0', FIL_PR5 = '0', FIL_PR6 = NULL, FIL_PR7 = NULL
WHERE ID = 1;
UPDATE ULTIMO SET
    FIL_SER1 = '', FIL_SER2 = '', FIL_SER3 = '', FIL_SER4 = ''
WHERE ID = 1;

-- Barcode counter: internal barcodes start in the in-store range (prefix 2).
INSERT INTO _BARCODEGEN (ID, CODICE) VALUES (1, '2000000000000');

-- Payment kinds: the program relies on these three identities.
INSERT INTO CATPAG (ID, NOME) VALUES (1, 'Acconto cantiere');
INSERT INTO CATPAG (ID, NOME) VALUES (2, 'Pagamento fattura');
INSERT INTO CATPAG (ID, NOME) VALUES (3, 'Pagamento fornitore');

-- Article groups; 1 is the group of a new article.
INSERT INTO GRUPPI (ID, NOME) VALUES (1, 'MERCE');
INSERT INTO GRUPPI (ID, NOME) VALUES (2, 'ATTREZZATURA');
INSERT INTO GRUPPI (ID, NOME) VALUES (3, 'MATERIALE DI CONSUMO');

-- Payment terms: the due date is read from the name ("30gg" = 30 days, "f.m." = from the end of the month).
INSERT INTO TIPOPAG (ID, NOME) VALUES (1, 'Rimessa diretta');
INSERT INTO TIPOPAG (ID, NOME) VALUES (2, 'Bonifico 30gg');
INSERT INTO TIPOPAG (ID, NOME) VALUES (3, 'Bonifico 60gg');
INSERT INTO TIPOPAG (ID, NOME) VALUES (4, 'Bonifico 90gg');
INSERT INTO TIPOPAG (ID, NOME) VALUES (5, 'Bonifico 30gg f.m.');
INSERT INTO TIPOPAG (ID, NOME) VALUES (6, 'Ri.Ba. 30gg f.m.');
INSERT INTO TIPOPAG (ID, NOME) VALUES (7, 'Ri.Ba. 60gg f.m.');

-- Client categories; 1 stands for a client saved without one.
INSERT INTO CATCLI (ID, NOME, CLIENTIEF) VALUES (1, 'Privati', 1);
INSERT INTO CATCLI (ID, NOME, CLIENTIEF) VALUES (2, 'Aziende', 1);
INSERT INTO CATCLI (ID, NOME, CLIENTIEF) VALUES (3, 'Enti pubblici', 1);
INSERT INTO CATCLI (ID, NOME, CLIENTIEF) VALUES (4, 'Potenziali', 0);

-- Supplier categories; 1 stands for a supplier saved without one.
INSERT INTO CATFOR (ID, NOME, FORART, FORSER) VALUES (1, 'Materiali', 1, 0);
INSERT INTO CATFOR (ID, NOME, FORART, FORSER) VALUES (2, 'Servizi', 0, 1);
INSERT INTO CATFOR (ID, NOME, FORART, FORSER) VALUES (3, 'Materiali e servizi', 1, 1);

-- Article categories; the article editor numbers new ones after these.
INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (1, 'Materiale elettrico', 'EL');
INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (2, 'Materiale idraulico', 'IDR');
INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (3, 'Materiale edile', 'ED');
INSERT INTO CATEGOR (ID, NOME, ABREV) VALUES (4, 'Riscaldamento e clima', 'TERM');

-- Service categories.
INSERT INTO CATSERVIZI (ID, NOME, ABREV) VALUES (1, 'Manodopera', 'MO');
INSERT INTO CATSERVIZI (ID, NOME, ABREV) VALUES (2, 'Noli', 'NOL');
INSERT INTO CATSERVIZI (ID, NOME, ABREV) VALUES (3, 'Trasporti', 'TR');

-- Site 1: the firm's own store, where documents that name no site take and leave their stock.
INSERT INTO CANTIERI (ID, NOME, IDCL) VALUES (1, 'MAGAZZINO', 0);
