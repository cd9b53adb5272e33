// The engine's backend calls, through the host's fetch. Failures reject with
// the error names and codes the host maps: { reason, status } for transport
// and HTTP failures, { code, message, status, traceID } for the backend's own.

const TIMEOUT_MS = 30000;
export const paths = {
  aiCommand: '/engine/v1/ai-command',
  subscription: '/engine/v1/subscription',
};

const statusReasons = {
  401: 'InvalidCredentials',
  403: 'AccessDenied',
  408: 'TimeoutError',
  413: 'TextTooLong',
  429: 'TooManyRequests',
  504: 'TimeoutError',
};

function transportFailure(error, timedOut) {
  if (timedOut) return { reason: 'TimeoutError', message: 'The backend did not answer in time' };
  if (error && error.name === 'AbortError') return { reason: 'AbortError' };
  const detail = error && typeof error === 'object' ? String(error.response ?? error.message ?? '') : String(error);
  return { reason: 'ConnectionError', message: detail };
}

function httpFailure(status, payload) {
  const body = payload && typeof payload === 'object' ? payload : {};
  const failure = { status };
  if (typeof body.traceID === 'string') failure.traceID = body.traceID;
  if (statusReasons[status]) return { ...failure, reason: statusReasons[status] };
  if (typeof body.code === 'string') {
    return { ...failure, code: body.code, ...(typeof body.message === 'string' ? { message: body.message } : {}) };
  }
  return { ...failure, code: `HTTP_${status}`, message: typeof body.message === 'string' ? body.message : `The backend answered ${status}` };
}

export function createBackend(getConfig) {
  function url(path) {
    const base = String(getConfig()?.SCRIBORA_API_URL ?? '');
    if (!base) throw { name: 'Error', code: 'BACKEND_NOT_CONFIGURED', message: 'The engine has no backend address' };
    return base.replace(/\/+$/, '') + path;
  }

  async function send(path, { method = 'GET', body, token, dialect } = {}) {
    // Before the request and its timer: a missing address is not a transport failure.
    const address = url(path);
    const config = getConfig() ?? {};
    // The token travels in a header the host's request log masks.
    const headers = { Accept: 'application/json', 'platform-type': String(config.PLATFORM_TYPE ?? ''), 'platform-version': String(config.PLATFORM_VERSION ?? '') };
    const userToken = token || config.USER_ID_TOKEN;
    if (userToken) headers.userIdToken = String(userToken);
    if (dialect) headers['sr-dialect'] = String(dialect);
    const init = { method, headers };
    if (body !== undefined) {
      headers['Content-Type'] = 'application/json';
      init.body = JSON.stringify(body);
    }
    const controller = typeof AbortController === 'function' ? new AbortController() : null;
    if (controller) init.signal = controller.signal;
    let timedOut = false;
    const timer = typeof setTimeout === 'function' ? setTimeout(() => { timedOut = true; controller?.abort(); }, TIMEOUT_MS) : null;
    let response;
    try {
      response = await fetch(address, init);
    } catch (error) {
      throw transportFailure(error, timedOut);
    } finally {
      if (timer !== null) clearTimeout(timer);
    }
    if (!response || typeof response !== 'object') throw { reason: 'ConnectionError', message: String(response) };
    let payload;
    try {
      payload = await response.json();
    } catch {
      payload = undefined;
    }
    if (response.status >= 200 && response.status < 300) {
      if (payload === undefined || payload === null) {
        throw { code: 'INVALID_RESPONSE', message: 'The backend answer is not JSON', status: response.status };
      }
      return payload;
    }
    throw httpFailure(response.status, payload);
  }

  return {
    // The request document goes as the body; the options' sr-dialect header as the dialect.
    aiCommand(request, options) {
      const dialect = options?.headers?.['sr-dialect'];
      return send(paths.aiCommand, { method: 'POST', body: { ...request, dialect: dialect ?? null }, dialect });
    },
    async checkForPaidSubscription(user, token) {
      // The user goes in the body: the host logs a failed request's address in clear, its body never.
      const answer = await send(paths.subscription, { method: 'POST', token, body: { user: user ? String(user) : null } });
      return Boolean(answer.isPremium);
    },
  };
}
