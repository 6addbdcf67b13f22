<?xml version="1.0" encoding="UTF-8"?>
<!--
  The default report stylesheet of the gel permeation chromatography module. The module looks for it as
  gel.xsl in the documents folder named by the host profile parameter PublicDocuments_Quorvel and turns its
  report document into a printable HTML5 page: the chromatograms with their samples, the calibration type
  and dependence, the calibration points with the fitted molar masses, the coefficients and the fit's
  quality, the chart pictures, the six results and every calculated sample's results, and how the numbers
  were made: the line actually fitted, the channel, the constants, the calibrated ranges, the components
  file, the report's date and the module's version. Printed, the page is A4 portrait with the report's
  date and the page numbers at the foot of every page, no table row or chart split across pages.
  The page is in English when the document's language mark is 1033 (the host speaks English), in Russian
  otherwise; the document's own words (Да, Нет, the type names) are shown in the page's language.
  Pictures are taken from their data: URIs, so the page needs no picture folder; a document without one
  falls back to the picture's file.
  Every value is written as text, so the page escapes whatever the data hold; the page has no scripts.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <xsl:variable name="english" select="string(/Document/language) = '1033'"/>

  <xsl:template match="/">
    <html>
      <xsl:attribute name="lang">
        <xsl:choose><xsl:when test="$english">en</xsl:when><xsl:otherwise>ru</xsl:otherwise></xsl:choose>
      </xsl:attribute>
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>
          <xsl:call-template name="say">
            <xsl:with-param name="ru">Отчёт: гель-проникающая хроматография</xsl:with-param>
            <xsl:with-param name="en">Report: gel permeation chromatography</xsl:with-param>
          </xsl:call-template>
        </title>
        <style>
          * { box-sizing: border-box; }
          body { margin: 0; background: #eef1f5; color: #1f2933;
                 font: 14px/1.45 "Liberation Sans", Arial, "Helvetica Neue", sans-serif; }
          .report { max-width: 1080px; margin: 24px auto; padding: 32px 40px; background: #fff;
                    box-shadow: 0 1px 4px rgba(0, 0, 0, 0.15); }
          .report-header { border-bottom: 2px solid #1f4e79; padding-bottom: 12px; margin-bottom: 8px; }
          h1 { margin: 0 0 4px; font-size: 24px; }
          .subtitle { margin: 0; color: #52606d; }
          h2 { margin: 28px 0 10px; font-size: 18px; color: #1f4e79; }
          h3 { margin: 20px 0 8px; font-size: 15px; }
          table { width: 100%; border-collapse: collapse; }
          th, td { padding: 5px 8px; border: 1px solid #cbd2d9; text-align: left; vertical-align: top; }
          thead th { background: #e4ebf3; font-weight: bold; }
          .num { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
          .date { white-space: pre; }
          .path { word-break: break-all; }
          .name { white-space: nowrap; }
          tr.off td { color: #7b8794; }
          td.warn { color: #b44d00; font-weight: bold; }
          .facts { display: grid; grid-template-columns: max-content 1fr; gap: 4px 16px; margin: 0; }
          .facts dt { color: #52606d; }
          .facts dd { margin: 0; font-weight: bold; }
          .compact { width: auto; min-width: 50%; }
          .empty { margin: 0; color: #7b8794; font-style: italic; }
          .note { margin: 6px 0 0; color: #52606d; font-size: 12px; }
          figure { margin: 0; }
          figure img { display: block; max-width: 100%; height: auto; border: 1px solid #cbd2d9; }
          figcaption { margin-top: 6px; color: #52606d; font-size: 12px; }
          .legend { display: flex; flex-wrap: wrap; gap: 4px 18px; margin: 8px 0 0; padding: 0; list-style: none; }
          .swatch { display: inline-block; width: 22px; height: 4px; margin-right: 6px; vertical-align: middle; }
          @media print {
            body { background: #fff; font-size: 9pt; }
            .report { max-width: none; margin: 0; padding: 0; box-shadow: none; }
            h2, h3 { break-after: avoid; }
            section.chart, figure, table, .facts, tr { break-inside: avoid; }
            thead { display: table-header-group; }
            th, td { padding: 3px 5px; }
            th.num { white-space: normal; }
            .keep { break-inside: avoid; }
            thead th, .swatch { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
          }
        </style>
        <xsl:call-template name="page-style"/>
      </head>
      <body>
        <main class="report">
          <xsl:apply-templates select="Document"/>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Document">
    <header class="report-header">
      <h1>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Гель-проникающая хроматография</xsl:with-param>
          <xsl:with-param name="en">Gel permeation chromatography</xsl:with-param>
        </xsl:call-template>
      </h1>
      <p class="subtitle">
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Отчёт о калибровке и молекулярно-массовых характеристиках</xsl:with-param>
          <xsl:with-param name="en">Report on the calibration and the molar-mass averages</xsl:with-param>
        </xsl:call-template>
      </p>
      <xsl:for-each select="analysis">
        <p class="subtitle">
          <xsl:call-template name="say">
            <xsl:with-param name="ru">Отчёт составлен </xsl:with-param>
            <xsl:with-param name="en">Made on </xsl:with-param>
          </xsl:call-template>
          <xsl:value-of select="made"/>
          <xsl:call-template name="say">
            <xsl:with-param name="ru">, модуль ГПХ версии </xsl:with-param>
            <xsl:with-param name="en"> by the GPC module, version </xsl:with-param>
          </xsl:call-template>
          <xsl:value-of select="module_version"/>
        </p>
      </xsl:for-each>
    </header>

    <section>
      <h2>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Хроматограммы</xsl:with-param>
          <xsl:with-param name="en">Chromatograms</xsl:with-param>
        </xsl:call-template>
      </h2>
      <xsl:choose>
        <xsl:when test="files/fill_data">
          <table>
            <thead>
              <tr>
                <th class="num"><xsl:call-template name="say-number"/></th>
                <th>
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">В расчёте</xsl:with-param>
                    <xsl:with-param name="en">Included</xsl:with-param>
                  </xsl:call-template>
                </th>
                <th><xsl:call-template name="say-file"/></th>
                <th><xsl:call-template name="say-sample"/></th>
                <th>
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">Метод</xsl:with-param>
                    <xsl:with-param name="en">Method</xsl:with-param>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">Дата анализа</xsl:with-param>
                    <xsl:with-param name="en">Analysis date</xsl:with-param>
                  </xsl:call-template>
                </th>
              </tr>
            </thead>
            <tbody>
              <xsl:apply-templates select="files/fill_data"/>
            </tbody>
          </table>
        </xsl:when>
        <xsl:otherwise>
          <p class="empty">
            <xsl:call-template name="say">
              <xsl:with-param name="ru">Хроматограммы не выбраны</xsl:with-param>
              <xsl:with-param name="en">No chromatograms are chosen</xsl:with-param>
            </xsl:call-template>
          </p>
        </xsl:otherwise>
      </xsl:choose>
    </section>

    <section>
      <h2>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Калибровка</xsl:with-param>
          <xsl:with-param name="en">Calibration</xsl:with-param>
        </xsl:call-template>
      </h2>
      <dl class="facts">
        <dt>
          <xsl:call-template name="say">
            <xsl:with-param name="ru">Тип калибровки</xsl:with-param>
            <xsl:with-param name="en">Calibration type</xsl:with-param>
          </xsl:call-template>
        </dt>
        <dd>
          <xsl:call-template name="text-or-dash">
            <xsl:with-param name="text" select="(analysis/type | grad_string[not(../analysis)])[1]"/>
          </xsl:call-template>
        </dd>
        <xsl:if test="not(analysis) or normalize-space(analysis/dependence)">
          <dt>
            <xsl:call-template name="say">
              <xsl:with-param name="ru">Зависимость</xsl:with-param>
              <xsl:with-param name="en">Dependence</xsl:with-param>
            </xsl:call-template>
          </dt>
          <dd><xsl:call-template name="text-or-dash"><xsl:with-param name="text" select="dependence_string"/></xsl:call-template></dd>
        </xsl:if>
        <xsl:apply-templates select="analysis" mode="fit"/>
        <xsl:for-each select="broad_standard">
          <dt>
            <xsl:call-template name="say">
              <xsl:with-param name="ru">Широкий стандарт</xsl:with-param>
              <xsl:with-param name="en">Broad standard</xsl:with-param>
            </xsl:call-template>
          </dt>
          <dd>
            <xsl:value-of select="assay"/>
            <xsl:text> / </xsl:text>
            <xsl:value-of select="sample"/>
            <xsl:text> (</xsl:text>
            <xsl:value-of select="file"/>
            <xsl:text>)</xsl:text>
          </dd>
          <xsl:call-template name="broad-averages"/>
        </xsl:for-each>
        <xsl:apply-templates select="analysis" mode="ranges"/>
      </dl>

      <h3>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Калибровочные точки</xsl:with-param>
          <xsl:with-param name="en">Calibration points</xsl:with-param>
        </xsl:call-template>
      </h3>
      <xsl:choose>
        <xsl:when test="calc_table/fill_data">
          <!-- K and Alpha are shown by the points list of the universal calibration only. -->
          <xsl:variable name="universal" select="boolean(calc_table/fill_data/name[position() &gt; 5][normalize-space()])"/>
          <xsl:variable name="fitted" select="boolean(calc_table/fill_data/fit_molar_mass)"/>
          <table>
            <thead>
              <tr>
                <th class="num"><xsl:call-template name="say-number"/></th>
                <th>
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">Учтена</xsl:with-param>
                    <xsl:with-param name="en">Used</xsl:with-param>
                  </xsl:call-template>
                </th>
                <th>
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">№ / Компонент</xsl:with-param>
                    <xsl:with-param name="en">No. / Component</xsl:with-param>
                  </xsl:call-template>
                </th>
                <th class="num">
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">Время, мин</xsl:with-param>
                    <xsl:with-param name="en">Time, min</xsl:with-param>
                  </xsl:call-template>
                </th>
                <th class="num">
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">MM, г/моль</xsl:with-param>
                    <xsl:with-param name="en">M, g/mol</xsl:with-param>
                  </xsl:call-template>
                </th>
                <xsl:if test="$universal"><th class="num">K</th><th class="num">Alpha</th></xsl:if>
                <xsl:if test="$fitted">
                  <th class="num">
                    <xsl:call-template name="say">
                      <xsl:with-param name="ru">MM по калибровке, г/моль</xsl:with-param>
                      <xsl:with-param name="en">Fitted M, g/mol</xsl:with-param>
                    </xsl:call-template>
                  </th>
                  <th class="num">
                    <xsl:call-template name="say">
                      <xsl:with-param name="ru">Отклонение, %</xsl:with-param>
                      <xsl:with-param name="en">Deviation, %</xsl:with-param>
                    </xsl:call-template>
                  </th>
                </xsl:if>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="calc_table/fill_data">
                <tr>
                  <xsl:if test="name[2] != 'Да'"><xsl:attribute name="class">off</xsl:attribute></xsl:if>
                  <td class="num"><xsl:value-of select="name[1]"/></td>
                  <xsl:choose>
                    <xsl:when test="name[2] = 'Да'"><td><xsl:call-template name="shown"><xsl:with-param name="text" select="name[2]"/></xsl:call-template></td></xsl:when>
                    <xsl:otherwise>
                      <td class="warn">
                        <xsl:call-template name="say">
                          <xsl:with-param name="ru">Исключена</xsl:with-param>
                          <xsl:with-param name="en">Excluded</xsl:with-param>
                        </xsl:call-template>
                      </td>
                    </xsl:otherwise>
                  </xsl:choose>
                  <td class="name"><xsl:value-of select="name[3]"/></td>
                  <td class="num"><xsl:value-of select="name[4]"/></td>
                  <td class="num"><xsl:value-of select="name[5]"/></td>
                  <xsl:if test="$universal">
                    <td class="num"><xsl:value-of select="name[6]"/></td>
                    <td class="num"><xsl:value-of select="name[7]"/></td>
                  </xsl:if>
                  <xsl:if test="$fitted">
                    <td class="num"><xsl:value-of select="fit_molar_mass"/></td>
                    <td class="num"><xsl:value-of select="deviation"/></td>
                  </xsl:if>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
        </xsl:when>
        <xsl:otherwise>
          <p class="empty">
            <xsl:call-template name="say">
              <xsl:with-param name="ru">Калибровочных точек нет</xsl:with-param>
              <xsl:with-param name="en">No calibration points</xsl:with-param>
            </xsl:call-template>
          </p>
        </xsl:otherwise>
      </xsl:choose>

      <h3>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Коэффициенты калибровки</xsl:with-param>
          <xsl:with-param name="en">Calibration coefficients</xsl:with-param>
        </xsl:call-template>
      </h3>
      <table class="compact">
        <thead>
          <tr><th class="num">k0</th><th class="num">k1</th><th class="num">k2</th><th class="num">k3</th><xsl:if test="k4"><th class="num">k4</th></xsl:if><xsl:if test="k5"><th class="num">k5</th></xsl:if></tr>
        </thead>
        <tbody>
          <tr>
            <td class="num"><xsl:value-of select="k0"/></td>
            <td class="num"><xsl:value-of select="k1"/></td>
            <td class="num"><xsl:value-of select="k2"/></td>
            <td class="num"><xsl:value-of select="k3"/></td>
            <xsl:for-each select="k4 | k5"><td class="num"><xsl:value-of select="."/></td></xsl:for-each>
          </tr>
        </tbody>
      </table>

      <xsl:apply-templates select="fit"/>
    </section>

    <xsl:for-each select="graph">
      <xsl:call-template name="picture">
        <xsl:with-param name="heading">
          <xsl:call-template name="say">
            <xsl:with-param name="ru" select="header/label"/>
            <xsl:with-param name="en">Calibration chart</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="alt">
          <xsl:call-template name="say">
            <xsl:with-param name="ru">График калибровки</xsl:with-param>
            <xsl:with-param name="en">Calibration chart</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>

    <section>
      <h2>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Результаты</xsl:with-param>
          <xsl:with-param name="en">Results</xsl:with-param>
        </xsl:call-template>
      </h2>
      <table class="compact">
        <thead>
          <tr>
            <th>
              <xsl:call-template name="say">
                <xsl:with-param name="ru">Параметр</xsl:with-param>
                <xsl:with-param name="en">Parameter</xsl:with-param>
              </xsl:call-template>
            </th>
            <th>
              <xsl:call-template name="say">
                <xsl:with-param name="ru">Величина</xsl:with-param>
                <xsl:with-param name="en">Quantity</xsl:with-param>
              </xsl:call-template>
            </th>
            <th class="num">
              <xsl:call-template name="say">
                <xsl:with-param name="ru">Значение</xsl:with-param>
                <xsl:with-param name="en">Value</xsl:with-param>
              </xsl:call-template>
            </th>
          </tr>
        </thead>
        <tbody>
          <xsl:call-template name="result">
            <xsl:with-param name="symbol">Mn</xsl:with-param>
            <xsl:with-param name="ru">Среднечисловая молекулярная масса, г/моль</xsl:with-param>
            <xsl:with-param name="en">Number-average molar mass, g/mol</xsl:with-param>
            <xsl:with-param name="value" select="Mn"/>
          </xsl:call-template>
          <xsl:call-template name="result">
            <xsl:with-param name="symbol">Mw</xsl:with-param>
            <xsl:with-param name="ru">Среднемассовая молекулярная масса, г/моль</xsl:with-param>
            <xsl:with-param name="en">Weight-average molar mass, g/mol</xsl:with-param>
            <xsl:with-param name="value" select="Mw"/>
          </xsl:call-template>
          <xsl:call-template name="result">
            <xsl:with-param name="symbol">Mw/Mn</xsl:with-param>
            <xsl:with-param name="ru">Коэффициент полидисперсности</xsl:with-param>
            <xsl:with-param name="en">Dispersity</xsl:with-param>
            <xsl:with-param name="value" select="MwMn"/>
          </xsl:call-template>
          <xsl:call-template name="result">
            <xsl:with-param name="symbol">Mz</xsl:with-param>
            <xsl:with-param name="ru">z-средняя молекулярная масса, г/моль</xsl:with-param>
            <xsl:with-param name="en">z-average molar mass, g/mol</xsl:with-param>
            <xsl:with-param name="value" select="Mz"/>
          </xsl:call-template>
          <xsl:call-template name="result">
            <xsl:with-param name="symbol">Mz+1</xsl:with-param>
            <xsl:with-param name="ru">(z+1)-средняя молекулярная масса, г/моль</xsl:with-param>
            <xsl:with-param name="en">(z+1)-average molar mass, g/mol</xsl:with-param>
            <xsl:with-param name="value" select="Mz1"/>
          </xsl:call-template>
          <xsl:call-template name="result">
            <xsl:with-param name="symbol">Mp</xsl:with-param>
            <xsl:with-param name="ru">Молекулярная масса в максимуме пика, г/моль</xsl:with-param>
            <xsl:with-param name="en">Molar mass at the peak maximum, g/mol</xsl:with-param>
            <xsl:with-param name="value" select="Mp"/>
          </xsl:call-template>
        </tbody>
      </table>
    </section>

    <xsl:apply-templates select="samples"/>

    <xsl:for-each select="distribution_graph">
      <xsl:call-template name="picture">
        <xsl:with-param name="heading">
          <xsl:call-template name="say">
            <xsl:with-param name="ru" select="header/label"/>
            <xsl:with-param name="en">Molar-mass distribution</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="alt">
          <xsl:call-template name="say">
            <xsl:with-param name="ru">График молекулярно-массового распределения</xsl:with-param>
            <xsl:with-param name="en">Molar-mass distribution chart</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="subtitle">
          <xsl:call-template name="say-sample"/>
          <xsl:text>: </xsl:text>
          <xsl:value-of select="sample"/>
          <xsl:text> (</xsl:text>
          <xsl:value-of select="file"/>
          <xsl:text>)</xsl:text>
        </xsl:with-param>
        <xsl:with-param name="caption">
          <xsl:call-template name="say">
            <xsl:with-param name="ru">Синяя линия: дифференциальное распределение dW/d lg M, площадь 1; зелёная: интегральное W, от 0 до 1.</xsl:with-param>
            <xsl:with-param name="en">Blue line: the differential distribution dW/d lg M, area 1; green: the cumulative W, 0 to 1.</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>

    <xsl:for-each select="distributions_graph">
      <xsl:call-template name="picture">
        <xsl:with-param name="heading">
          <xsl:call-template name="say">
            <xsl:with-param name="ru" select="header/label"/>
            <xsl:with-param name="en">Molar-mass distributions of the samples</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="alt">
          <xsl:call-template name="say">
            <xsl:with-param name="ru">Дифференциальные распределения всех рассчитанных образцов</xsl:with-param>
            <xsl:with-param name="en">Differential distributions of every calculated sample</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="caption">
          <xsl:call-template name="say">
            <xsl:with-param name="ru">Дифференциальные распределения dW/d lg M, площадь каждого 1.</xsl:with-param>
            <xsl:with-param name="en">Differential distributions dW/d lg M, each of area 1.</xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <!-- The line the calibration fitted, the channel and the constants, as facts of the calibration. -->
  <xsl:template match="analysis" mode="fit">
    <xsl:if test="normalize-space(fitted_dependence)">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Построенная зависимость</xsl:with-param>
          <xsl:with-param name="en">Line fitted</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd>
        <xsl:value-of select="fitted_dependence"/>
        <xsl:call-template name="say">
          <xsl:with-param name="ru"> (степень </xsl:with-param>
          <xsl:with-param name="en"> (degree </xsl:with-param>
        </xsl:call-template>
        <xsl:value-of select="fitted_degree"/>
        <xsl:text>)</xsl:text>
        <xsl:if test="degree_lowered = 'Да'">
          <span class="warn">
            <xsl:call-template name="say">
              <xsl:with-param name="ru"> — степень понижена: для выбранной зависимости мало используемых точек</xsl:with-param>
              <xsl:with-param name="en"> — degree lowered: too few used points for the dependence chosen</xsl:with-param>
            </xsl:call-template>
          </span>
        </xsl:if>
      </dd>
    </xsl:if>
    <xsl:if test="normalize-space(channel)">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Канал</xsl:with-param>
          <xsl:with-param name="en">Channel</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="channel"/></dd>
    </xsl:if>
    <xsl:if test="universal = 'Да'">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">K и Alpha стандартов</xsl:with-param>
          <xsl:with-param name="en">K and Alpha of the standards</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd>
        <xsl:call-template name="constant-or-own"><xsl:with-param name="value" select="standards_k"/></xsl:call-template>
        <xsl:text>; </xsl:text>
        <xsl:call-template name="constant-or-own"><xsl:with-param name="value" select="standards_alpha"/></xsl:call-template>
      </dd>
    </xsl:if>
  </xsl:template>

  <!-- The times and molar masses the calibration covers, and the components file it named its points from. -->
  <xsl:template match="analysis" mode="ranges">
    <xsl:for-each select="saved_calibration">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Градуировка из файла</xsl:with-param>
          <xsl:with-param name="en">Calibration from the file</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="concat(name, ' (', made, ')')"/></dd>
      <dd class="path"><xsl:value-of select="file"/></dd>
    </xsl:for-each>
    <xsl:for-each select="flow_marker">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Поправка на поток: маркер, его опорное время, мин</xsl:with-param>
          <xsl:with-param name="en">Flow corrected by: the marker, its reference time, min</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="concat(component, ', ', reference)"/></dd>
    </xsl:for-each>
    <xsl:for-each select="calibrated_times">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Калиброванные времена, мин</xsl:with-param>
          <xsl:with-param name="en">Calibrated times, min</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="concat(from, ' – ', to)"/></dd>
    </xsl:for-each>
    <xsl:for-each select="molar_masses">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Молярные массы калибровки, г/моль</xsl:with-param>
          <xsl:with-param name="en">Molar masses calibrated, g/mol</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="concat(from, ' – ', to)"/></dd>
    </xsl:for-each>
    <xsl:if test="normalize-space(components_file)">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Таблица компонентов</xsl:with-param>
          <xsl:with-param name="en">Components table</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd class="path"><xsl:value-of select="components_file"/></dd>
    </xsl:if>
  </xsl:template>

  <!-- The broad standard's certified Mn and Mw beside those its fitted line gives it back. -->
  <xsl:template name="broad-averages">
    <xsl:if test="Mn_certified or Mw_certified">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Mn и Mw стандарта (паспорт)</xsl:with-param>
          <xsl:with-param name="en">Mn and Mw of the standard (certified)</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="concat(Mn_certified, '; ', Mw_certified)"/></dd>
    </xsl:if>
    <xsl:if test="Mn_fitted">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Mn и Mw стандарта по построенной прямой</xsl:with-param>
          <xsl:with-param name="en">Mn and Mw of the standard by the fitted line</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:value-of select="concat(Mn_fitted, '; ', Mw_fitted)"/></dd>
    </xsl:if>
  </xsl:template>

  <!-- A standards' constant, or the word that each sample's own stands in for it. -->
  <xsl:template name="constant-or-own">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="normalize-space($value)"><xsl:value-of select="$value"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">собственная каждого образца</xsl:with-param>
          <xsl:with-param name="en">each sample's own</xsl:with-param>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The printed page: A4 portrait, the report's date at the foot of every page and its number of all.
       The date is the document's own, stripped of what could end the style sheet's string. -->
  <xsl:template name="page-style">
    <xsl:variable name="made" select="translate(/Document/analysis/made, '&quot;\&lt;&gt;', '')"/>
    <xsl:variable name="page">
      <xsl:call-template name="say">
        <xsl:with-param name="ru">Стр. </xsl:with-param>
        <xsl:with-param name="en">Page </xsl:with-param>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="of">
      <xsl:call-template name="say">
        <xsl:with-param name="ru"> из </xsl:with-param>
        <xsl:with-param name="en"> of </xsl:with-param>
      </xsl:call-template>
    </xsl:variable>
    <style>
      <xsl:value-of select="concat('@page { size: A4 portrait; margin: 14mm 12mm 16mm;',
                                   ' @bottom-left { content: &quot;', $made, '&quot;; font-size: 8pt; color: #52606d; }',
                                   ' @bottom-right { content: &quot;', $page, '&quot; counter(page) &quot;', $of,
                                   '&quot; counter(pages); font-size: 8pt; color: #52606d; } }')"/>
    </style>
  </xsl:template>

  <xsl:template match="files/fill_data">
    <tr>
      <xsl:if test="name[2] != 'Да'"><xsl:attribute name="class">off</xsl:attribute></xsl:if>
      <td class="num"><xsl:value-of select="name[1]"/></td>
      <td><xsl:call-template name="shown"><xsl:with-param name="text" select="name[2]"/></xsl:call-template></td>
      <td class="path"><xsl:value-of select="name[3]"/></td>
      <td><xsl:value-of select="sample"/></td>
      <td><xsl:value-of select="name[4]"/></td>
      <td class="num date"><xsl:value-of select="analyse_time"/></td>
    </tr>
  </xsl:template>

  <!-- The fit's quality; a measure the fit leaves undefined shows as a dash. -->
  <xsl:template match="fit">
    <h3>
      <xsl:call-template name="say">
        <xsl:with-param name="ru">Качество подгонки</xsl:with-param>
        <xsl:with-param name="en">Quality of the fit</xsl:with-param>
      </xsl:call-template>
    </h3>
    <dl class="facts">
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Степень полинома</xsl:with-param>
          <xsl:with-param name="en">Polynomial degree</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd>
        <xsl:call-template name="text-or-dash">
          <xsl:with-param name="text" select="degree[. &gt;= 0]"/>
        </xsl:call-template>
      </dd>
      <dt>R²</dt>
      <dd><xsl:call-template name="text-or-dash"><xsl:with-param name="text" select="r2"/></xsl:call-template></dd>
      <dt>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Стандартная ошибка Y</xsl:with-param>
          <xsl:with-param name="en">Standard error of Y</xsl:with-param>
        </xsl:call-template>
      </dt>
      <dd><xsl:call-template name="text-or-dash"><xsl:with-param name="text" select="std_error"/></xsl:call-template></dd>
    </dl>
  </xsl:template>

  <!-- Every calculated sample's results with the final calibration; a share outside the times of the
       used standards that the module marks is highlighted. -->
  <xsl:template match="samples">
    <!-- Each sample's own K and Alpha place it on the universal calibration; other types use none. -->
    <xsl:variable name="universal" select="../analysis/universal = 'Да'"/>
    <section>
      <h2>
        <xsl:call-template name="say">
          <xsl:with-param name="ru">Результаты по образцам</xsl:with-param>
          <xsl:with-param name="en">Results of the samples</xsl:with-param>
        </xsl:call-template>
      </h2>
      <xsl:choose>
        <xsl:when test="fill_data">
          <div class="keep">
          <table>
            <thead>
              <tr>
                <th class="num"><xsl:call-template name="say-number"/></th>
                <th><xsl:call-template name="say-file"/></th>
                <th><xsl:call-template name="say-sample"/></th>
                <th class="num">Mn</th><th class="num">Mw</th><th class="num">Mw/Mn</th>
                <th class="num">Mz</th><th class="num">Mz+1</th><th class="num">Mp</th>
                <th class="num">
                  <xsl:call-template name="say">
                    <xsl:with-param name="ru">Вне калибровки, %</xsl:with-param>
                    <xsl:with-param name="en">Outside calibration, %</xsl:with-param>
                  </xsl:call-template>
                </th>
                <xsl:if test="$universal"><th class="num">K</th><th class="num">Alpha</th></xsl:if>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="fill_data">
                <tr>
                  <td class="num"><xsl:value-of select="assay"/></td>
                  <td class="name"><xsl:value-of select="file"/></td>
                  <td><xsl:value-of select="sample"/></td>
                  <td class="num"><xsl:value-of select="Mn"/></td>
                  <td class="num"><xsl:value-of select="Mw"/></td>
                  <td class="num"><xsl:value-of select="MwMn"/></td>
                  <td class="num"><xsl:value-of select="Mz"/></td>
                  <td class="num"><xsl:value-of select="Mz1"/></td>
                  <td class="num"><xsl:value-of select="Mp"/></td>
                  <td class="num">
                    <xsl:if test="outside_marked = 'Да'"><xsl:attribute name="class">num warn</xsl:attribute></xsl:if>
                    <xsl:value-of select="outside_range"/>
                  </td>
                  <xsl:if test="$universal">
                    <td class="num"><xsl:value-of select="k"/></td>
                    <td class="num"><xsl:value-of select="alpha"/></td>
                  </xsl:if>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
          <p class="note">
            <xsl:call-template name="say">
              <xsl:with-param name="ru">Молекулярные массы в г/моль. Выделенная доля площади лежит вне времён удерживания использованных стандартов: средние такого образца опираются на продолжение калибровки.</xsl:with-param>
              <xsl:with-param name="en">Molar masses in g/mol. A highlighted share of the area lies outside the retention times of the used standards: that sample's averages rest on an extrapolated calibration.</xsl:with-param>
            </xsl:call-template>
          </p>
          </div>
        </xsl:when>
        <xsl:otherwise>
          <p class="empty">
            <xsl:call-template name="say">
              <xsl:with-param name="ru">Рассчитанных образцов нет</xsl:with-param>
              <xsl:with-param name="en">No sample was calculated</xsl:with-param>
            </xsl:call-template>
          </p>
        </xsl:otherwise>
      </xsl:choose>
    </section>
  </xsl:template>

  <!-- A chart picture of the document (the context node): shown from its data: URI, so that the page
       needs no picture folder, or else from its picture file; any other address is left out. -->
  <xsl:template name="picture">
    <xsl:param name="heading"/>
    <xsl:param name="alt"/>
    <xsl:param name="subtitle"/>
    <xsl:param name="caption"/>
    <xsl:variable name="source">
      <xsl:choose>
        <xsl:when test="starts-with(data_uri, 'data:image/png;base64,')"><xsl:value-of select="data_uri"/></xsl:when>
        <xsl:when test="starts-with(path, 'file:')"><xsl:value-of select="path"/></xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="string($source)">
      <section class="chart">
        <h2><xsl:value-of select="$heading"/></h2>
        <xsl:if test="string($subtitle)"><p class="subtitle"><xsl:value-of select="$subtitle"/></p></xsl:if>
        <figure>
          <img src="{$source}" width="1000" height="600" alt="{$alt}"/>
          <xsl:if test="string($caption)"><figcaption><xsl:value-of select="$caption"/></figcaption></xsl:if>
        </figure>
        <xsl:if test="legend/entry">
          <ul class="legend">
            <xsl:for-each select="legend/entry">
              <li>
                <span class="swatch" style="background: {translate(colour, translate(colour, '#0123456789ABCDEF', ''), '')}"/>
                <xsl:value-of select="concat(assay, ' / ', sample, ' (', file, ')')"/>
              </li>
            </xsl:for-each>
          </ul>
        </xsl:if>
      </section>
    </xsl:if>
  </xsl:template>

  <xsl:template name="result">
    <xsl:param name="symbol"/>
    <xsl:param name="ru"/>
    <xsl:param name="en"/>
    <xsl:param name="value"/>
    <tr>
      <th scope="row"><xsl:value-of select="$symbol"/></th>
      <td>
        <xsl:call-template name="say">
          <xsl:with-param name="ru" select="$ru"/>
          <xsl:with-param name="en" select="$en"/>
        </xsl:call-template>
      </td>
      <td class="num"><xsl:value-of select="$value"/></td>
    </tr>
  </xsl:template>

  <!-- A fixed text of the page in the page's language. -->
  <xsl:template name="say">
    <xsl:param name="ru"/>
    <xsl:param name="en"/>
    <xsl:choose>
      <xsl:when test="$english"><xsl:value-of select="$en"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$ru"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Column headings that several tables share. -->
  <xsl:template name="say-number">
    <xsl:call-template name="say">
      <xsl:with-param name="ru">№</xsl:with-param>
      <xsl:with-param name="en">No.</xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="say-file">
    <xsl:call-template name="say">
      <xsl:with-param name="ru">Файл</xsl:with-param>
      <xsl:with-param name="en">File</xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="say-sample">
    <xsl:call-template name="say">
      <xsl:with-param name="ru">Образец</xsl:with-param>
      <xsl:with-param name="en">Sample</xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- A word of the document (it carries Russian words) in the page's language. -->
  <xsl:template name="shown">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="not($english)"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="$text = 'Да'">Yes</xsl:when>
      <xsl:when test="$text = 'Нет'">No</xsl:when>
      <xsl:when test="$text = 'Монодисперсный'">Monodisperse</xsl:when>
      <xsl:when test="$text = 'Универсальный'">Universal</xsl:when>
      <xsl:when test="$text = 'Полидисперсный'">Polydisperse</xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An empty text (the polydisperse type has no name in the document) shows as a dash; any other in
       the page's language. -->
  <xsl:template name="text-or-dash">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="normalize-space($text)">
        <xsl:call-template name="shown"><xsl:with-param name="text" select="string($text)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>—</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
