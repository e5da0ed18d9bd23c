// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the lab in this page with Qt's loader. The lab takes its language from the browser
// (emscripten passes the browser's first language on as LANG), or from the address (?lang=en),
// which it reads itself; this page speaks the same one.
'use strict';

(function () {
  const texts = {
    ru: {
      loading: 'Загрузка лабораторной работы…',
      failed: 'Лабораторная работа не открылась в этом браузере: ',
      noWasm: 'нужен браузер с WebAssembly и WebGL (Chrome, Firefox, Edge, Safari последних лет).',
      ended: 'Лабораторная работа закрыта.',
      again: 'Начать заново',
    },
    en: {
      loading: 'Loading the lab…',
      failed: 'The lab did not open in this browser: ',
      noWasm: 'it needs a browser with WebAssembly and WebGL (a recent Chrome, Firefox, Edge or Safari).',
      ended: 'The lab is closed.',
      again: 'Start again',
    },
  };

  // A language named in the address comes first, as a desktop's own setting would.
  const asked = new URLSearchParams(window.location.search).get('lang');
  const override = asked && /^[a-z]{2,3}$/i.test(asked) ? asked.toLowerCase() : null;
  const languages = (override ? [override] : []).concat(navigator.languages || [navigator.language]);
  let language = 'ru';
  for (const tag of languages) {
    const code = String(tag).split(/[-_]/)[0].toLowerCase();
    if (code in texts) {
      language = code;
      break;
    }
  }
  const words = texts[language];
  document.documentElement.lang = language;

  const status = document.getElementById('status');
  const ended = document.getElementById('ended');
  status.textContent = words.loading;
  document.getElementById('endedText').textContent = words.ended;
  const again = document.getElementById('again');
  again.textContent = words.again;
  again.addEventListener('click', () => window.location.reload());

  function fail(reason) {
    status.textContent = words.failed + reason;
    status.setAttribute('role', 'alert');
    status.hidden = false;
  }

  // Called by the lab when the pupil closes it.
  window.labEnded = function (labLanguage) {
    document.body.dataset.labLanguage = labLanguage;
    const endWords = texts[labLanguage] || words;
    document.getElementById('endedText').textContent = endWords.ended;
    again.textContent = endWords.again;
    document.getElementById('screen').hidden = true;
    ended.hidden = false;
    again.focus();
  };

  // In the middle of the page on whole pixels, so the browser never resamples the window; from
  // the top-left corner where the page is smaller, so it scrolls to every part of the window.
  function place(element) {
    const left = Math.max(0, Math.floor((document.documentElement.clientWidth - element.offsetWidth) / 2));
    const top = Math.max(0, Math.floor((document.documentElement.clientHeight - element.offsetHeight) / 2));
    element.style.marginLeft = `${left}px`;
    element.style.marginTop = `${top}px`;
  }
  function keepPlaced(element) {
    place(element);
    window.addEventListener('resize', () => place(element));
    new ResizeObserver(() => place(element)).observe(element);
  }

  // Qt focuses its window's element when the pupil presses in it; the browser would then scroll
  // the window's top into view under the pupil's finger, and the press would end elsewhere.
  const focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function (options) {
    focus.call(this, { ...options, preventScroll: true });
  };

  const api = document.body.dataset.qtLoader;
  const name = document.body.dataset.program;
  if (typeof WebAssembly !== 'object') {
    fail(words.noWasm);
    return;
  }

  if (api === 'class') {
    // Qt 6.4: QtLoader draws on a canvas of the page's.
    const canvas = document.createElement('canvas');
    canvas.id = 'screen';
    canvas.tabIndex = 0;
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    document.body.appendChild(canvas);
    keepPlaced(canvas);
    const loader = QtLoader({
      canvasElements: [canvas],
      showLoader: () => { status.hidden = false; },
      showCanvas: () => {
        status.hidden = true;
        // This Qt learns of a new size only when told, once it runs.
        new ResizeObserver(() => {
          if (loader.status === 'Running' && loader.module()) loader.resizeCanvasElement(canvas);
        }).observe(canvas);
        return canvas;
      },
      showError: (crashed, exitCode) => fail(loader.exitText || String(exitCode)),
      showExit: () => {},
    });
    if (!loader.canLoadQt) {
      fail(words.noWasm);
      return;
    }
    loader.loadEmscriptenModule(name);
  } else {
    // Qt 6.5 and later: qtLoad draws into an element of the page's.
    const container = document.createElement('div');
    container.id = 'screen';
    document.body.appendChild(container);
    keepPlaced(container);
    const program = document.createElement('script');
    program.src = `${name}.js`;
    program.addEventListener('error', () => fail(program.src));
    program.addEventListener('load', () => {
      qtLoad({
        qt: {
          containerElements: [container],
          entryFunction: window[`${name}_entry`],
          onLoaded: () => { status.hidden = true; },
          onExit: (exit) => { if (exit.crashed) fail(exit.text || String(exit.code)); },
        },
      }).catch((error) => fail(String(error)));
    });
    document.head.appendChild(program);
  }
})();
